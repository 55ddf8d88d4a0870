<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Document</name>
    <message>
        <source>INVOICE</source>
        <translation>FACTURE</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>Facture n°</translation>
    </message>
    <message>
        <source>CREDIT NOTE</source>
        <translation>AVOIR</translation>
    </message>
    <message>
        <source>Credit note #</source>
        <translation>Avoir n°</translation>
    </message>
    <message>
        <source>Corrects invoice %1 of %2</source>
        <translation>Rectifie la facture %1 du %2</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Brouillon</translation>
    </message>
    <message>
        <source>Unpaid</source>
        <translation>Non payée</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>Partiellement payée</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payée</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Annulée</translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation>Nom de l’entreprise</translation>
    </message>
    <message>
        <source>Invoice date</source>
        <translation>Date de facture</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Date d’échéance</translation>
    </message>
    <message>
        <source>Customer information not provided</source>
        <translation>Informations client non renseignées</translation>
    </message>
    <message>
        <source>BILL TO</source>
        <translation>FACTURÉ À</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>DÉSIGNATION</translation>
    </message>
    <message>
        <source>UNIT PRICE / RATE</source>
        <translation>PRIX UNITAIRE / TAUX</translation>
    </message>
    <message>
        <source>QTY / HOURS</source>
        <translation>QTÉ / HEURES</translation>
    </message>
    <message>
        <source>LINE TOTAL</source>
        <translation>MONTANT</translation>
    </message>
    <message>
        <source>RECEIPT #</source>
        <translation>N° DE PIÈCE</translation>
    </message>
    <message>
        <source>VAT</source>
        <translation>TVA</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>Tax (%1%)</source>
        <translation>TVA %1 %</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>Remise</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Amount paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>BALANCE DUE</source>
        <translation>SOLDE DÛ</translation>
    </message>
    <message>
        <source>NOTES</source>
        <translation>REMARQUES</translation>
    </message>
    <message>
        <source>PAYMENT TERMS</source>
        <translation>CONDITIONS DE PAIEMENT</translation>
    </message>
    <message>
        <source>Created with %1</source>
        <translation>Créé avec %1</translation>
    </message>
    <message>
        <source>Professional invoicing made simple</source>
        <translation>La facturation professionnelle en toute simplicité</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Facture</translation>
    </message>
    <message>
        <source>Scan to pay</source>
        <translation>Scanner pour payer</translation>
    </message>
    <message>
        <source>VAT %1</source>
        <translation>TVA %1</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Supplément</translation>
    </message>
    <message>
        <source>Allowance</source>
        <translation>Réduction</translation>
    </message>
    <message>
        <source>VAT Category</source>
        <translation>Catégorie de TVA</translation>
    </message>
    <message>
        <source>VAT Rate</source>
        <translation>Taux de TVA</translation>
    </message>
    <message>
        <source>Taxable Amount</source>
        <translation>Base imposable</translation>
    </message>
    <message>
        <source>VAT Amount</source>
        <translation>Montant de TVA</translation>
    </message>
    <message>
        <source>Exemption Reason</source>
        <translation>Motif d’exonération</translation>
    </message>
    <message>
        <source>Allowance or Charge</source>
        <translation>Réduction ou supplément</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Reason Code</source>
        <translation>Code motif</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Generated By</source>
        <translation>Généré par</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Credit note</source>
        <translation>Avoir</translation>
    </message>
    <message>
        <source>Credit Note Number</source>
        <translation>Numéro d’avoir</translation>
    </message>
    <message>
        <source>Corrects Invoice</source>
        <translation>Rectifie la facture</translation>
    </message>
    <message>
        <source>Corrected Invoice Date</source>
        <translation>Date de la facture rectifiée</translation>
    </message>
    <message>
        <source>Invoice Number</source>
        <translation>Numéro de facture</translation>
    </message>
    <message>
        <source>Invoice Date</source>
        <translation>Date de facture</translation>
    </message>
    <message>
        <source>Due Date</source>
        <translation>Date d’échéance</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Entreprise</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Désignation</translation>
    </message>
    <message>
        <source>Unit Price / Rate</source>
        <translation>Prix unitaire / taux</translation>
    </message>
    <message>
        <source>Qty / Hours</source>
        <translation>Qté / heures</translation>
    </message>
    <message>
        <source>Line Total</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Receipt #</source>
        <translation>N° de pièce</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Tax Rate</source>
        <translation>Taux de taxe</translation>
    </message>
    <message>
        <source>Tax Amount</source>
        <translation>Montant de taxe</translation>
    </message>
    <message>
        <source>Amount Paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>Balance Due</source>
        <translation>Solde dû</translation>
    </message>
    <message>
        <source>Payment Terms</source>
        <translation>Conditions de paiement</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Remarques</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Autoliquidation</translation>
    </message>
    <message>
        <source>Intra-community supply</source>
        <translation>Livraison intracommunautaire</translation>
    </message>
    <message>
        <source>Export outside the EU</source>
        <translation>Exportation hors de l’UE</translation>
    </message>
    <message>
        <source>Not subject to VAT</source>
        <translation>Non soumis à la TVA</translation>
    </message>
    <message>
        <source>Receipt %1</source>
        <translation>Pièce %1</translation>
    </message>
    <message>
        <source>VAT %</source>
        <translation>TVA %</translation>
    </message>
    <message>
        <source>Taxable amount</source>
        <translation>Base imposable</translation>
    </message>
    <message>
        <source>Generated by %1</source>
        <translation>Généré par %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>one</source>
        <comment>unit</comment>
        <translation>unité</translation>
    </message>
    <message>
        <source>piece</source>
        <comment>unit</comment>
        <translation>pièce</translation>
    </message>
    <message>
        <source>hour</source>
        <comment>unit</comment>
        <translation>heure</translation>
    </message>
    <message>
        <source>day</source>
        <comment>unit</comment>
        <translation>jour</translation>
    </message>
    <message>
        <source>kilogram</source>
        <comment>unit</comment>
        <translation>kilogramme</translation>
    </message>
    <message>
        <source>metre</source>
        <comment>unit</comment>
        <translation>mètre</translation>
    </message>
    <message>
        <source>litre</source>
        <comment>unit</comment>
        <translation>litre</translation>
    </message>
    <message>
        <source>month</source>
        <comment>unit</comment>
        <translation>mois</translation>
    </message>
    <message>
        <source>minute</source>
        <comment>unit</comment>
        <translation>minute</translation>
    </message>
    <message>
        <source>week</source>
        <comment>unit</comment>
        <translation>semaine</translation>
    </message>
    <message>
        <source>year</source>
        <comment>unit</comment>
        <translation>année</translation>
    </message>
    <message>
        <source>kilometre</source>
        <comment>unit</comment>
        <translation>kilomètre</translation>
    </message>
    <message>
        <source>square metre</source>
        <comment>unit</comment>
        <translation>mètre carré</translation>
    </message>
    <message>
        <source>cubic metre</source>
        <comment>unit</comment>
        <translation>mètre cube</translation>
    </message>
    <message>
        <source>set</source>
        <comment>unit</comment>
        <translation>lot</translation>
    </message>
    <message>
        <source>pair</source>
        <comment>unit</comment>
        <translation>paire</translation>
    </message>
    <message>
        <source>Discount</source>
        <comment>allowance reason</comment>
        <translation>Remise</translation>
    </message>
    <message>
        <source>Special rebate</source>
        <comment>allowance reason</comment>
        <translation>Rabais exceptionnel</translation>
    </message>
    <message>
        <source>Bonus for works ahead of schedule</source>
        <comment>allowance reason</comment>
        <translation>Prime pour travaux en avance</translation>
    </message>
    <message>
        <source>Special agreement</source>
        <comment>allowance reason</comment>
        <translation>Accord particulier</translation>
    </message>
    <message>
        <source>Production error discount</source>
        <comment>allowance reason</comment>
        <translation>Remise pour défaut de production</translation>
    </message>
    <message>
        <source>Fixed long term</source>
        <comment>allowance reason</comment>
        <translation>Remise fixe à long terme</translation>
    </message>
    <message>
        <source>Freight service</source>
        <comment>charge reason</comment>
        <translation>Frais de transport</translation>
    </message>
    <message>
        <source>Additional packaging</source>
        <comment>charge reason</comment>
        <translation>Emballage supplémentaire</translation>
    </message>
    <message>
        <source>Telecommunication</source>
        <comment>charge reason</comment>
        <translation>Télécommunication</translation>
    </message>
    <message>
        <source>Other services</source>
        <comment>charge reason</comment>
        <translation>Autres services</translation>
    </message>
    <message>
        <source>Insurance</source>
        <comment>charge reason</comment>
        <translation>Assurance</translation>
    </message>
    <message>
        <source>Packing</source>
        <comment>charge reason</comment>
        <translation>Conditionnement</translation>
    </message>
</context>
</TS>
