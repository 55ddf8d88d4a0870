<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Document</name>
    <message>
        <source>INVOICE</source>
        <translation>RECHNUNG</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>Rechnungsnr.</translation>
    </message>
    <message>
        <source>CREDIT NOTE</source>
        <translation>GUTSCHRIFT</translation>
    </message>
    <message>
        <source>Credit note #</source>
        <translation>Gutschriftsnr.</translation>
    </message>
    <message>
        <source>Corrects invoice %1 of %2</source>
        <translation>Korrigiert Rechnung %1 vom %2</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Unpaid</source>
        <translation>Unbezahlt</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>Teilweise bezahlt</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Storniert</translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Invoice date</source>
        <translation>Rechnungsdatum</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>Customer information not provided</source>
        <translation>Keine Kundenangaben</translation>
    </message>
    <message>
        <source>BILL TO</source>
        <translation>RECHNUNGSEMPFÄNGER</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>BESCHREIBUNG</translation>
    </message>
    <message>
        <source>UNIT PRICE / RATE</source>
        <translation>EINZELPREIS / SATZ</translation>
    </message>
    <message>
        <source>QTY / HOURS</source>
        <translation>MENGE / STD.</translation>
    </message>
    <message>
        <source>LINE TOTAL</source>
        <translation>GESAMTPREIS</translation>
    </message>
    <message>
        <source>RECEIPT #</source>
        <translation>BELEGNR.</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>USt.</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Zwischensumme</translation>
    </message>
    <message>
        <source>Tax (%1%)</source>
        <translation>USt. %1 %</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>Rabatt</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamtbetrag</translation>
    </message>
    <message>
        <source>Amount paid</source>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>BALANCE DUE</source>
        <translation>OFFENER BETRAG</translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation>HINWEISE</translation>
    </message>
    <message>
        <source>PAYMENT TERMS</source>
        <translation>ZAHLUNGSBEDINGUNGEN</translation>
    </message>
    <message>
        <source>Created with %1</source>
        <translation>Erstellt mit %1</translation>
    </message>
    <message>
        <source>Professional invoicing made simple</source>
        <translation>Professionelle Rechnungsstellung leicht gemacht</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Scan to pay</source>
        <translation>Zum Bezahlen scannen</translation>
    </message>
    <message>
        <source>VAT %1</source>
        <translation>USt. %1</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Zuschlag</translation>
    </message>
    <message>
        <source>Allowance</source>
        <translation>Nachlass</translation>
    </message>
    <message>
        <source>VAT Category</source>
        <translation>USt.-Kategorie</translation>
    </message>
    <message>
        <source>VAT Rate</source>
        <translation>USt.-Satz</translation>
    </message>
    <message>
        <source>Taxable Amount</source>
        <translation>Bemessungsgrundlage</translation>
    </message>
    <message>
        <source>VAT Amount</source>
        <translation>USt.-Betrag</translation>
    </message>
    <message>
        <source>Exemption Reason</source>
        <translation>Befreiungsgrund</translation>
    </message>
    <message>
        <source>Allowance or Charge</source>
        <translation>Nachlass oder Zuschlag</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Reason Code</source>
        <translation>Grundcode</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Generated By</source>
        <translation>Erstellt mit</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Credit note</source>
        <translation>Gutschrift</translation>
    </message>
    <message>
        <source>Credit Note Number</source>
        <translation>Gutschriftsnummer</translation>
    </message>
    <message>
        <source>Corrects Invoice</source>
        <translation>Korrigiert Rechnung</translation>
    </message>
    <message>
        <source>Corrected Invoice Date</source>
        <translation>Datum der korrigierten Rechnung</translation>
    </message>
    <message>
        <source>Invoice Number</source>
        <translation>Rechnungsnummer</translation>
    </message>
    <message>
        <source>Invoice Date</source>
        <translation>Rechnungsdatum</translation>
    </message>
    <message>
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Unternehmen</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Unit Price / Rate</source>
        <translation>Einzelpreis / Satz</translation>
    </message>
    <message>
        <source>Qty / Hours</source>
        <translation>Menge / Stunden</translation>
    </message>
    <message>
        <source>Line Total</source>
        <translation>Gesamtpreis</translation>
    </message>
    <message>
        <source>Receipt #</source>
        <translation>Belegnr.</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Tax Rate</source>
        <translation>Steuersatz</translation>
    </message>
    <message>
        <source>Tax Amount</source>
        <translation>Steuerbetrag</translation>
    </message>
    <message>
        <source>Amount Paid</source>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>Balance Due</source>
        <translation>Offener Betrag</translation>
    </message>
    <message>
        <source>Payment Terms</source>
        <translation>Zahlungsbedingungen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Steuerschuldnerschaft des Leistungsempfängers</translation>
    </message>
    <message>
        <source>Intra-community supply</source>
        <translation>Innergemeinschaftliche Lieferung</translation>
    </message>
    <message>
        <source>Export outside the EU</source>
        <translation>Ausfuhrlieferung außerhalb der EU</translation>
    </message>
    <message>
        <source>Not subject to VAT</source>
        <translation>Nicht umsatzsteuerbar</translation>
    </message>
    <message>
        <source>Receipt %1</source>
        <translation>Beleg %1</translation>
    </message>
    <message>
        <source>VAT %</source>
        <translation>USt. %</translation>
    </message>
    <message>
        <source>Taxable amount</source>
        <translation>Bemessungsgrundlage</translation>
    </message>
    <message>
        <source>Generated by %1</source>
        <translation>Erstellt mit %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>one</source>
        <comment>unit</comment>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>piece</source>
        <comment>unit</comment>
        <translation>Stück</translation>
    </message>
    <message>
        <source>hour</source>
        <comment>unit</comment>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>day</source>
        <comment>unit</comment>
        <translation>Tag</translation>
    </message>
    <message>
        <source>kilogram</source>
        <comment>unit</comment>
        <translation>Kilogramm</translation>
    </message>
    <message>
        <source>metre</source>
        <comment>unit</comment>
        <translation>Meter</translation>
    </message>
    <message>
        <source>litre</source>
        <comment>unit</comment>
        <translation>Liter</translation>
    </message>
    <message>
        <source>month</source>
        <comment>unit</comment>
        <translation>Monat</translation>
    </message>
    <message>
        <source>minute</source>
        <comment>unit</comment>
        <translation>Minute</translation>
    </message>
    <message>
        <source>week</source>
        <comment>unit</comment>
        <translation>Woche</translation>
    </message>
    <message>
        <source>year</source>
        <comment>unit</comment>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>kilometre</source>
        <comment>unit</comment>
        <translation>Kilometer</translation>
    </message>
    <message>
        <source>square metre</source>
        <comment>unit</comment>
        <translation>Quadratmeter</translation>
    </message>
    <message>
        <source>cubic metre</source>
        <comment>unit</comment>
        <translation>Kubikmeter</translation>
    </message>
    <message>
        <source>set</source>
        <comment>unit</comment>
        <translation>Satz</translation>
    </message>
    <message>
        <source>pair</source>
        <comment>unit</comment>
        <translation>Paar</translation>
    </message>
    <message>
        <source>Discount</source>
        <comment>allowance reason</comment>
        <translation>Rabatt</translation>
    </message>
    <message>
        <source>Special rebate</source>
        <comment>allowance reason</comment>
        <translation>Sonderrabatt</translation>
    </message>
    <message>
        <source>Bonus for works ahead of schedule</source>
        <comment>allowance reason</comment>
        <translation>Bonus für vorzeitige Fertigstellung</translation>
    </message>
    <message>
        <source>Special agreement</source>
        <comment>allowance reason</comment>
        <translation>Sondervereinbarung</translation>
    </message>
    <message>
        <source>Production error discount</source>
        <comment>allowance reason</comment>
        <translation>Nachlass wegen Produktionsfehler</translation>
    </message>
    <message>
        <source>Fixed long term</source>
        <comment>allowance reason</comment>
        <translation>Langfristiger Festrabatt</translation>
    </message>
    <message>
        <source>Freight service</source>
        <comment>charge reason</comment>
        <translation>Frachtkosten</translation>
    </message>
    <message>
        <source>Additional packaging</source>
        <comment>charge reason</comment>
        <translation>Zusätzliche Verpackung</translation>
    </message>
    <message>
        <source>Telecommunication</source>
        <comment>charge reason</comment>
        <translation>Telekommunikation</translation>
    </message>
    <message>
        <source>Other services</source>
        <comment>charge reason</comment>
        <translation>Sonstige Leistungen</translation>
    </message>
    <message>
        <source>Insurance</source>
        <comment>charge reason</comment>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Packing</source>
        <comment>charge reason</comment>
        <translation>Verpacken</translation>
    </message>
</context>
</TS>
