<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Words</name>
    <message>
        <source>the shared books %1</source>
        <translation>die gemeinsamen Bücher %1</translation>
    </message>
    <message>
        <source>this computer&apos;s file, %1</source>
        <translation>die Datei dieses Computers, %1</translation>
    </message>
    <message>
        <source> They were chosen by %1 for this run, which overrides the choice saved here; start the program without it to switch books here.</source>
        <translation> Sie wurden für diesen Lauf durch %1 gewählt, was die hier gespeicherte Wahl überschreibt; starten Sie das Programm ohne diese Angabe, um die Bücher hier zu wechseln.</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Bücher</translation>
    </message>
    <message>
        <source>Where the invoices, customers and settings are kept: this computer&apos;s file, or shared books on a PostgreSQL server that several desks use at once.</source>
        <translation>Wo Rechnungen, Kunden und Einstellungen gespeichert werden: in der Datei dieses Computers oder in gemeinsamen Büchern auf einem PostgreSQL-Server, die mehrere Arbeitsplätze gleichzeitig nutzen.</translation>
    </message>
    <message>
        <source>In use: %1.</source>
        <translation>In Gebrauch: %1.</translation>
    </message>
    <message>
        <source>This computer&apos;s file</source>
        <translation>Datei dieses Computers</translation>
    </message>
    <message>
        <source>A shared server</source>
        <translation>Ein gemeinsamer Server</translation>
    </message>
    <message>
        <source>Server URI</source>
        <translation>Server-URI</translation>
    </message>
    <message>
        <source>A server on another machine is reached encrypted (sslmode=require). To check its certificate too, add ?sslmode=verify-full&amp;sslrootcert=/path/to/root.crt to the URI, naming the certificate that signed the server&apos;s.</source>
        <translation>Ein Server auf einem anderen Rechner wird verschlüsselt erreicht (sslmode=require). Um auch sein Zertifikat zu prüfen, ergänzen Sie die URI um ?sslmode=verify-full&amp;sslrootcert=/path/to/root.crt mit dem Zertifikat, das das des Servers signiert hat.</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Use these books</source>
        <translation>Diese Bücher verwenden</translation>
    </message>
    <message>
        <source>This computer&apos;s file opens: %1.</source>
        <translation>Die Datei dieses Computers lässt sich öffnen: %1.</translation>
    </message>
    <message>
        <source>Connected to the shared books %1.</source>
        <translation>Verbunden mit den gemeinsamen Büchern %1.</translation>
    </message>
    <message>
        <source>Cannot switch books</source>
        <translation>Bücher können nicht gewechselt werden</translation>
    </message>
    <message>
        <source>Books switched</source>
        <translation>Bücher gewechselt</translation>
    </message>
    <message>
        <source>The window now works on %1.</source>
        <translation>Das Fenster arbeitet jetzt mit %1.</translation>
    </message>
    <message>
        <source>Choice not saved</source>
        <translation>Auswahl nicht gespeichert</translation>
    </message>
    <message>
        <source>The window now works on %1, but the next start will not: %2</source>
        <translation>Das Fenster arbeitet jetzt mit %1, der nächste Start jedoch nicht: %2</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>High contrast makes every text, control outline and focus ring stand out clearly in the light and the dark theme.</source>
        <translation>Hoher Kontrast hebt jeden Text, jeden Rahmen eines Bedienelements und die Fokusmarkierung im hellen wie im dunklen Design deutlich hervor.</translation>
    </message>
    <message>
        <source>Standard contrast</source>
        <translation>Normaler Kontrast</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>Cannot save settings</source>
        <translation>Einstellungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Cannot load dashboard</source>
        <translation>Übersicht kann nicht geladen werden</translation>
    </message>
    <message>
        <source>First steps</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>1. Enter your business profile: name, address, phone and tax defaults.</source>
        <translation>1. Firmenprofil eingeben: Name, Anschrift, Telefon und Steuervorgaben.</translation>
    </message>
    <message>
        <source>Business profile</source>
        <translation>Firmenprofil</translation>
    </message>
    <message>
        <source>2. Add your logo: it is printed on your PDF and Excel invoices.</source>
        <translation>2. Logo hinzufügen: Es erscheint auf Ihren PDF- und Excel-Rechnungen.</translation>
    </message>
    <message>
        <source>Add logo</source>
        <translation>Logo hinzufügen</translation>
    </message>
    <message>
        <source>3. Write your first invoice and save it.</source>
        <translation>3. Erste Rechnung schreiben und speichern.</translation>
    </message>
    <message>
        <source>Create first invoice</source>
        <translation>Erste Rechnung erstellen</translation>
    </message>
    <message>
        <source>  ✓ Done</source>
        <translation>  ✓ Erledigt</translation>
    </message>
    <message>
        <source>Professional invoices. Local control.</source>
        <translation>Professionelle Rechnungen. Lokal verwaltet.</translation>
    </message>
    <message>
        <source>Create, organize, export, and back up invoices without depending on an internet connection.</source>
        <translation>Rechnungen erstellen, ordnen, exportieren und sichern – ohne auf eine Internetverbindung angewiesen zu sein.</translation>
    </message>
    <message>
        <source>Create Invoice</source>
        <translation>Rechnung erstellen</translation>
    </message>
    <message>
        <source>TOTAL INVOICES</source>
        <translation>RECHNUNGEN GESAMT</translation>
    </message>
    <message>
        <source>Saved records</source>
        <translation>Gespeicherte Datensätze</translation>
    </message>
    <message>
        <source>TOTAL INVOICED</source>
        <translation>SUMME BERECHNET</translation>
    </message>
    <message>
        <source>Before payments</source>
        <translation>Vor Zahlungen</translation>
    </message>
    <message>
        <source>TOTAL RECEIVED</source>
        <translation>SUMME EINGEGANGEN</translation>
    </message>
    <message>
        <source>Payments recorded</source>
        <translation>Erfasste Zahlungen</translation>
    </message>
    <message>
        <source>OUTSTANDING</source>
        <translation>OFFEN</translation>
    </message>
    <message>
        <source>Remaining balance</source>
        <translation>Offener Betrag</translation>
    </message>
    <message>
        <source>Recent invoices</source>
        <translation>Letzte Rechnungen</translation>
    </message>
    <message>
        <source>View all</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Choose </source>
        <translation>Auswählen: </translation>
    </message>
    <message>
        <source>Choose %1 (Alt+Down)</source>
        <translation>%1 auswählen (Alt+Unten)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>How PDF invoices, plain and Factur-X, are laid out.</source>
        <translation>Wie PDF-Rechnungen, einfache und Factur-X, gestaltet werden.</translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>Save document settings</source>
        <translation>Dokumenteinstellungen speichern</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Einstellungen gespeichert</translation>
    </message>
    <message>
        <source>The document settings were saved.</source>
        <translation>Die Dokumenteinstellungen wurden gespeichert.</translation>
    </message>
    <message>
        <source>E-invoice</source>
        <translation>E-Rechnung</translation>
    </message>
    <message>
        <source>The %1 e-invoice cannot be written yet:
</source>
        <translation>Die E-Rechnung %1 kann noch nicht erstellt werden:
</translation>
    </message>
    <message>
        <source>E-invoice incomplete</source>
        <translation>E-Rechnung unvollständig</translation>
    </message>
    <message>
        <source>Save %1 e-invoice</source>
        <translation>E-Rechnung %1 speichern</translation>
    </message>
    <message>
        <source> created</source>
        <translation> erstellt</translation>
    </message>
    <message>
        <source> export failed</source>
        <translation> – Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Standard rate (tax rate above 0)</source>
        <translation>Regelsatz (Steuersatz über 0)</translation>
    </message>
    <message>
        <source>Z – zero rated</source>
        <translation>Z – Nullsatz</translation>
    </message>
    <message>
        <source>E – exempt from VAT</source>
        <translation>E – steuerbefreit</translation>
    </message>
    <message>
        <source>AE – reverse charge</source>
        <translation>AE – Umkehr der Steuerschuld</translation>
    </message>
    <message>
        <source>K – intra-community supply</source>
        <translation>K – innergemeinschaftliche Lieferung</translation>
    </message>
    <message>
        <source>G – export outside the EU</source>
        <translation>G – Ausfuhr außerhalb der EU</translation>
    </message>
    <message>
        <source>O – outside the scope of VAT</source>
        <translation>O – nicht steuerbar</translation>
    </message>
    <message>
        <source>E-invoice details</source>
        <translation>Angaben zur E-Rechnung</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Post code</source>
        <translation>PLZ</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Country code</source>
        <translation>Ländercode</translation>
    </message>
    <message>
        <source>VAT identifier</source>
        <translation>USt-IdNr.</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Käuferreferenz</translation>
    </message>
    <message>
        <source>Leitweg-ID or the buyer&apos;s reference</source>
        <translation>Leitweg-ID oder Referenz des Käufers</translation>
    </message>
    <message>
        <source>Electronic address</source>
        <translation>Elektronische Adresse</translation>
    </message>
    <message>
        <source>Address scheme</source>
        <translation>Adressschema</translation>
    </message>
    <message>
        <source>EM: e-mail address (XRechnung and Factur-X only); 0204: Leitweg-ID; 9930: German VAT number; 0088: GLN. </source>
        <translation>EM: E-Mail-Adresse (nur XRechnung und Factur-X); 0204: Leitweg-ID; 9930: deutsche USt-IdNr.; 0088: GLN. </translation>
    </message>
    <message>
        <source>Delivery date</source>
        <translation>Lieferdatum</translation>
    </message>
    <message>
        <source>YYYY-MM-DD (the invoice date)</source>
        <translation>JJJJ-MM-TT (Rechnungsdatum)</translation>
    </message>
    <message>
        <source>delivery date</source>
        <translation>Lieferdatum</translation>
    </message>
    <message>
        <source>VAT category at 0 %</source>
        <translation>USt.-Kategorie bei 0 %</translation>
    </message>
    <message>
        <source>Period start</source>
        <translation>Zeitraum von</translation>
    </message>
    <message>
        <source>YYYY-MM-DD (optional)</source>
        <translation>JJJJ-MM-TT (optional)</translation>
    </message>
    <message>
        <source>Period end</source>
        <translation>Zeitraum bis</translation>
    </message>
    <message>
        <source>Exemption reason</source>
        <translation>Befreiungsgrund</translation>
    </message>
    <message>
        <source>Why no VAT is charged (for a tax rate of 0)</source>
        <translation>Warum keine USt. berechnet wird (bei Steuersatz 0)</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Add attachment…</source>
        <translation>Anhang hinzufügen…</translation>
    </message>
    <message>
        <source>Remove attachment</source>
        <translation>Anhang entfernen</translation>
    </message>
    <message>
        <source>Save PDF invoice</source>
        <translation>PDF-Rechnung speichern</translation>
    </message>
    <message>
        <source>PDF created</source>
        <translation>PDF erstellt</translation>
    </message>
    <message>
        <source>PDF export failed</source>
        <translation>PDF-Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Save Excel invoice</source>
        <translation>Excel-Rechnung speichern</translation>
    </message>
    <message>
        <source>Excel created</source>
        <translation>Excel-Datei erstellt</translation>
    </message>
    <message>
        <source>Excel export failed</source>
        <translation>Excel-Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Save CSV invoice</source>
        <translation>CSV-Rechnung speichern</translation>
    </message>
    <message>
        <source>CSV created</source>
        <translation>CSV erstellt</translation>
    </message>
    <message>
        <source>CSV export failed</source>
        <translation>CSV-Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Save JSON invoice</source>
        <translation>JSON-Rechnung speichern</translation>
    </message>
    <message>
        <source>JSON created</source>
        <translation>JSON erstellt</translation>
    </message>
    <message>
        <source>JSON export failed</source>
        <translation>JSON-Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Rechnungen</translation>
    </message>
    <message>
        <source>Search invoice number, customer, date, or status</source>
        <translation>Rechnungsnummer, Kunde, Datum oder Status suchen</translation>
    </message>
    <message>
        <source>Search invoices</source>
        <translation>Rechnungen suchen</translation>
    </message>
    <message>
        <source>Status filter</source>
        <translation>Statusfilter</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Mark paid</source>
        <translation>Als bezahlt markieren</translation>
    </message>
    <message>
        <source>Export register</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cannot load invoices</source>
        <translation>Rechnungen können nicht geladen werden</translation>
    </message>
    <message>
        <source>Invoice history</source>
        <translation>Rechnungsverlauf</translation>
    </message>
    <message>
        <source>Select an invoice first.</source>
        <translation>Bitte zuerst eine Rechnung auswählen.</translation>
    </message>
    <message>
        <source>Duplicate failed</source>
        <translation>Duplizieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>Duplicated from %1 • not saved</source>
        <translation>Dupliziert aus %1 • nicht gespeichert</translation>
    </message>
    <message>
        <source>Set this invoice balance to $0 and status to Paid?</source>
        <translation>Den offenen Betrag dieser Rechnung auf 0 setzen und sie als bezahlt markieren?</translation>
    </message>
    <message>
        <source>Mark paid failed</source>
        <translation>Markieren als bezahlt fehlgeschlagen</translation>
    </message>
    <message>
        <source>Delete invoice</source>
        <translation>Rechnung löschen</translation>
    </message>
    <message>
        <source>Permanently delete the selected invoice?</source>
        <translation>Die ausgewählte Rechnung endgültig löschen?</translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation>Löschen fehlgeschlagen</translation>
    </message>
    <message>
        <source>There are no matching invoices to export.</source>
        <translation>Es gibt keine passenden Rechnungen zum Exportieren.</translation>
    </message>
    <message>
        <source>Save invoice register</source>
        <translation>Rechnungsliste speichern</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Excel-Arbeitsmappe</translation>
    </message>
    <message>
        <source>Writing the invoice register…</source>
        <translation>Rechnungsliste wird geschrieben…</translation>
    </message>
    <message>
        <source>Register exported</source>
        <translation>Liste exportiert</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot save invoice</source>
        <translation>Rechnung kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>The invoice could not be saved.

</source>
        <translation>Die Rechnung konnte nicht gespeichert werden.

</translation>
    </message>
    <message>
        <source>Saved </source>
        <translation>Gespeichert </translation>
    </message>
    <message>
        <source>Saved locally</source>
        <translation>Lokal gespeichert</translation>
    </message>
    <message>
        <source>Invoice saved</source>
        <translation>Rechnung gespeichert</translation>
    </message>
    <message>
        <source>The invoice was saved successfully.</source>
        <translation>Die Rechnung wurde gespeichert.</translation>
    </message>
    <message>
        <source>Duplicate invoice number</source>
        <translation>Doppelte Rechnungsnummer</translation>
    </message>
    <message>
        <source>That invoice number already exists.</source>
        <translation>Diese Rechnungsnummer gibt es bereits.</translation>
    </message>
    <message>
        <source>

Use %1 instead and save?</source>
        <translation>

Stattdessen %1 verwenden und speichern?</translation>
    </message>
    <message>
        <source>Clear invoice form</source>
        <translation>Rechnungsformular leeren</translation>
    </message>
    <message>
        <source>Clear the current form and start a fresh invoice?

Saved invoices in Invoice History will not be deleted.</source>
        <translation>Das aktuelle Formular leeren und eine neue Rechnung beginnen?

Gespeicherte Rechnungen im Rechnungsverlauf werden nicht gelöscht.</translation>
    </message>
    <message>
        <source>Form cleared</source>
        <translation>Formular geleert</translation>
    </message>
    <message>
        <source>fresh invoice ready</source>
        <translation>neue Rechnung bereit</translation>
    </message>
    <message>
        <source>Choose business logo for this invoice</source>
        <translation>Firmenlogo für diese Rechnung auswählen</translation>
    </message>
    <message>
        <source>Print failed</source>
        <translation>Drucken fehlgeschlagen</translation>
    </message>
    <message>
        <source>No program could be started to print:
</source>
        <translation>Zum Drucken konnte kein Programm gestartet werden:
</translation>
    </message>
    <message>
        <source>Unsaved invoice brought back</source>
        <translation>Ungespeicherte Rechnung wiederhergestellt</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>Rechnungsnr.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Sorted ascending</source>
        <translation>Aufsteigend sortiert</translation>
    </message>
    <message>
        <source>Sorted descending</source>
        <translation>Absteigend sortiert</translation>
    </message>
    <message>
        <source>Sorted by %1, %2</source>
        <translation>Sortiert nach %1, %2</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Issue invoice</source>
        <translation>Rechnung ausstellen</translation>
    </message>
    <message>
        <source>Make this invoice final with its own number (Ctrl+I)</source>
        <translation>Diese Rechnung mit eigener Nummer endgültig machen (Strg+I)</translation>
    </message>
    <message>
        <source>Powered by Zelvio</source>
        <translation>Powered by Zelvio</translation>
    </message>
    <message>
        <source>Invoice details and business branding</source>
        <translation>Rechnungsangaben und Firmenauftritt</translation>
    </message>
    <message>
        <source>Business name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Rechnungsnummer</translation>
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
        <source>invoice date</source>
        <translation>Rechnungsdatum</translation>
    </message>
    <message>
        <source>due date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>Business logo</source>
        <translation>Firmenlogo</translation>
    </message>
    <message>
        <source>Business logo preview</source>
        <translation>Vorschau des Firmenlogos</translation>
    </message>
    <message>
        <source>Choose logo</source>
        <translation>Logo auswählen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>This business name and logo are printed on this invoice. Zelvio branding remains only as the app signature.</source>
        <translation>Dieser Firmenname und dieses Logo erscheinen auf der Rechnung. Die Marke Zelvio bleibt nur als Signatur der Anwendung.</translation>
    </message>
    <message>
        <source>Use YYYY-MM-DD for dates</source>
        <translation>Datumsangaben als JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Bill to</source>
        <translation>Rechnungsempfänger</translation>
    </message>
    <message>
        <source>Customer name</source>
        <translation>Kundenname</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Anschrift</translation>
    </message>
    <message>
        <source>Attach a file to the e-invoice</source>
        <translation>Datei an die E-Rechnung anhängen</translation>
    </message>
    <message>
        <source>PDF, pictures and spreadsheets</source>
        <translation>PDF, Bilder und Tabellen</translation>
    </message>
    <message>
        <source>Items and services</source>
        <translation>Positionen und Leistungen</translation>
    </message>
    <message>
        <source>+ Product / item</source>
        <translation>+ Produkt / Artikel</translation>
    </message>
    <message>
        <source>+ Hourly labor</source>
        <translation>+ Arbeitsstunden</translation>
    </message>
    <message>
        <source>+ Flat service</source>
        <translation>+ Pauschalleistung</translation>
    </message>
    <message>
        <source>Hourly labor: enter the hourly rate under Unit price / rate and the number of hours under Qty / Hours. Flat service uses quantity 1.</source>
        <translation>Arbeitsstunden: den Stundensatz unter Einzelpreis / Satz und die Stundenzahl unter Menge / Std. eingeben. Eine Pauschalleistung hat die Menge 1.</translation>
    </message>
    <message>
        <source>Unit price / rate</source>
        <translation>Einzelpreis / Satz</translation>
    </message>
    <message>
        <source>Qty / Hours</source>
        <translation>Menge / Std.</translation>
    </message>
    <message>
        <source>Line total</source>
        <translation>Positionssumme</translation>
    </message>
    <message>
        <source>Receipt #</source>
        <translation>Beleg-Nr.</translation>
    </message>
    <message>
        <source>Summary and notes</source>
        <translation>Zusammenfassung und Hinweise</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Payment terms</source>
        <translation>Zahlungsbedingungen</translation>
    </message>
    <message>
        <source>Tax rate %</source>
        <translation>Steuersatz %</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>Rabatt</translation>
    </message>
    <message>
        <source>Amount paid</source>
        <translation>Bezahlter Betrag</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Zwischensumme</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>Steuer</translation>
    </message>
    <message>
        <source>Balance due</source>
        <translation>Offener Betrag</translation>
    </message>
    <message>
        <source>New unsaved invoice</source>
        <translation>Neue, nicht gespeicherte Rechnung</translation>
    </message>
    <message>
        <source>Editing </source>
        <translation>Bearbeitung: </translation>
    </message>
    <message>
        <source>Cannot load customer</source>
        <translation>Kunde kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Cannot load invoice workspace</source>
        <translation>Rechnungsbereich kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Line item</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>An invoice must contain at least one line item.</source>
        <translation>Eine Rechnung muss mindestens eine Position enthalten.</translation>
    </message>
    <message>
        <source>Issue this invoice? It is saved and receives its final number from the numbering pattern. After that it can no longer be changed or deleted: a correction needs a credit note. Payments can still be recorded.</source>
        <translation>Diese Rechnung ausstellen? Sie wird gespeichert und erhält ihre endgültige Nummer nach dem Nummernschema. Danach kann sie weder geändert noch gelöscht werden: Eine Korrektur erfordert eine Gutschrift. Zahlungen können weiterhin erfasst werden.</translation>
    </message>
    <message>
        <source>Issue failed</source>
        <translation>Ausstellen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Issued • </source>
        <translation>Ausgestellt • </translation>
    </message>
    <message>
        <source>Invoice issued</source>
        <translation>Rechnung ausgestellt</translation>
    </message>
    <message>
        <source>Invoice %1 is issued.</source>
        <translation>Rechnung %1 ist ausgestellt.</translation>
    </message>
    <message>
        <source>Issued on %1 as %2 and cancelled by a credit note. It can no longer be changed.</source>
        <translation>Am %1 als %2 ausgestellt und durch eine Gutschrift storniert. Sie kann nicht mehr geändert werden.</translation>
    </message>
    <message>
        <source>Issued on %1 as %2. An issued invoice can no longer be changed: correct it with a credit note.</source>
        <translation>Am %1 als %2 ausgestellt. Eine ausgestellte Rechnung kann nicht mehr geändert werden: Korrigieren Sie sie mit einer Gutschrift.</translation>
    </message>
    <message>
        <source>Issued </source>
        <translation>Ausgestellt </translation>
    </message>
    <message>
        <source>Item, material, labor, or service</source>
        <translation>Artikel, Material, Arbeit oder Leistung</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>, line </source>
        <translation>, Zeile </translation>
    </message>
    <message>
        <source>Remove line item</source>
        <translation>Position entfernen</translation>
    </message>
    <message>
        <source>Labor / Service (hourly)</source>
        <translation>Arbeit / Leistung (nach Stunden)</translation>
    </message>
    <message>
        <source>Service fee</source>
        <translation>Servicepauschale</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Logo could not be added</source>
        <translation>Logo konnte nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>Finishing…</source>
        <translation>Wird abgeschlossen…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>☰  Menu</source>
        <translation>☰  Menü</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Menu (F10)</source>
        <translation>Menü (F10)</translation>
    </message>
    <message>
        <source>&amp;New invoice</source>
        <translation>&amp;Neue Rechnung</translation>
    </message>
    <message>
        <source>&amp;Save invoice</source>
        <translation>Rechnung &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Issue invoice…</source>
        <translation>Rechnung &amp;ausstellen…</translation>
    </message>
    <message>
        <source>&amp;Print invoice…</source>
        <translation>Rechnung &amp;drucken…</translation>
    </message>
    <message>
        <source>&amp;Undo remove line</source>
        <translation>Entfernen der Position &amp;rückgängig</translation>
    </message>
    <message>
        <source>Invoice &amp;history</source>
        <translation>Rechnungs&amp;verlauf</translation>
    </message>
    <message>
        <source>Tallyforge help</source>
        <translation>Hilfe zu Tallyforge</translation>
    </message>
    <message>
        <source>First steps
1. Settings: enter your business profile (name, address, tax defaults) and choose your logo.
2. New Invoice: fill in the customer and the items, then Save.
3. Export the invoice as PDF, Excel, CSV, JSON or an e-invoice, or print it.

Shortcuts
Ctrl+N	New invoice
Ctrl+S	Save the invoice
Ctrl+I	Issue the invoice (makes it final)
Ctrl+P	Print the invoice
Ctrl+Z	Undo the last removed line (outside a text field)
Ctrl+F	Invoice history
Ctrl+Q	Quit
F10 or Alt	Open the menu
Alt+Down	Open the calendar of a date field
F1	This help</source>
        <translation>Erste Schritte
1. Einstellungen: Firmenprofil eingeben (Name, Anschrift, Steuervorgaben) und Logo auswählen.
2. Neue Rechnung: Kunde und Positionen ausfüllen, dann speichern.
3. Die Rechnung als PDF, Excel, CSV, JSON oder E-Rechnung exportieren oder drucken.

Tastenkürzel
Strg+N	Neue Rechnung
Strg+S	Rechnung speichern
Strg+I	Rechnung ausstellen (macht sie endgültig)
Strg+P	Rechnung drucken
Strg+Z	Zuletzt entfernte Position zurückholen (außerhalb eines Textfelds)
Strg+F	Rechnungsverlauf
Strg+Q	Beenden
F10 oder Alt	Menü öffnen
Alt+Unten	Kalender eines Datumsfelds öffnen
F1	Diese Hilfe</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Nummerierung</translation>
    </message>
    <message>
        <source>The final number an invoice receives when it is issued: {YYYY}, {YY}, {MM}, {DD} of its date and one counter {SEQ:n} of n digits, as in RE-{YYYY}-{SEQ:5}. The counter runs on without gaps while the text around it stays the same. The default keeps the number the draft has.</source>
        <translation>Die endgültige Nummer, die eine Rechnung beim Ausstellen erhält: {YYYY}, {YY}, {MM}, {DD} ihres Datums und ein Zähler {SEQ:n} mit n Stellen, etwa RE-{YYYY}-{SEQ:5}. Der Zähler läuft lückenlos weiter, solange der Text um ihn herum gleich bleibt. Ohne Muster behält die Rechnung die Nummer des Entwurfs.</translation>
    </message>
    <message>
        <source>Number pattern</source>
        <translation>Nummernschema</translation>
    </message>
    <message>
        <source>Save numbering</source>
        <translation>Nummerierung speichern</translation>
    </message>
    <message>
        <source>The numbering pattern was saved.</source>
        <translation>Das Nummernschema wurde gespeichert.</translation>
    </message>
    <message>
        <source>Password for the shared books</source>
        <translation>Passwort für die gemeinsamen Bücher</translation>
    </message>
    <message>
        <source>

Password (kept only while the program runs):</source>
        <translation>

Passwort (wird nur während der Laufzeit des Programms behalten):</translation>
    </message>
    <message>
        <source>Cannot load settings</source>
        <translation>Einstellungen können nicht geladen werden</translation>
    </message>
    <message>
        <source>Business profile and invoice defaults</source>
        <translation>Firmenprofil und Rechnungsvorgaben</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>Standardsteuersatz %</translation>
    </message>
    <message>
        <source>Default due days</source>
        <translation>Standardzahlungsziel (Tage)</translation>
    </message>
    <message>
        <source>Currency symbol</source>
        <translation>Währungssymbol</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Default payment terms</source>
        <translation>Standard-Zahlungsbedingungen</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message>
        <source>Printed on PDF and Excel invoices. The ZV logo remains separate as the software brand and signature.</source>
        <translation>Erscheint auf PDF- und Excel-Rechnungen. Das ZV-Logo bleibt als Marke und Signatur der Software getrennt.</translation>
    </message>
    <message>
        <source>Data safety and folders</source>
        <translation>Datensicherung und Ordner</translation>
    </message>
    <message>
        <source>Backups preserve the complete SQLite database, including invoices, customers, and settings.</source>
        <translation>Sicherungen bewahren die vollständige SQLite-Datenbank mit Rechnungen, Kunden und Einstellungen.</translation>
    </message>
    <message>
        <source>Back up database</source>
        <translation>Datenbank sichern</translation>
    </message>
    <message>
        <source>Restore database</source>
        <translation>Datenbank wiederherstellen</translation>
    </message>
    <message>
        <source>Open data folder</source>
        <translation>Datenordner öffnen</translation>
    </message>
    <message>
        <source>Open exports folder</source>
        <translation>Exportordner öffnen</translation>
    </message>
    <message>
        <source>Invalid settings</source>
        <translation>Ungültige Einstellungen</translation>
    </message>
    <message>
        <source>Business profile, branding, and defaults were saved.</source>
        <translation>Firmenprofil, Erscheinungsbild und Vorgaben wurden gespeichert.</translation>
    </message>
    <message>
        <source>Choose default business logo</source>
        <translation>Standard-Firmenlogo auswählen</translation>
    </message>
    <message>
        <source>Back up invoice database</source>
        <translation>Rechnungsdatenbank sichern</translation>
    </message>
    <message>
        <source>SQLite database</source>
        <translation>SQLite-Datenbank</translation>
    </message>
    <message>
        <source>Backing up the database…</source>
        <translation>Datenbank wird gesichert…</translation>
    </message>
    <message>
        <source>Backup complete</source>
        <translation>Sicherung abgeschlossen</translation>
    </message>
    <message>
        <source>Backup saved to:
</source>
        <translation>Sicherung gespeichert unter:
</translation>
    </message>
    <message>
        <source>Backup failed</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Restore invoice database</source>
        <translation>Rechnungsdatenbank wiederherstellen</translation>
    </message>
    <message>
        <source>This will replace the current local database. Continue?</source>
        <translation>Dadurch wird die aktuelle lokale Datenbank ersetzt. Fortfahren?</translation>
    </message>
    <message>
        <source>Restoring the database…</source>
        <translation>Datenbank wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>Restore complete</source>
        <translation>Wiederherstellung abgeschlossen</translation>
    </message>
    <message>
        <source>The database was restored successfully.</source>
        <translation>Die Datenbank wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>Restore failed</source>
        <translation>Wiederherstellung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot open folder</source>
        <translation>Ordner kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file manager could not be started for:
</source>
        <translation>Der Dateimanager konnte hierfür nicht gestartet werden:
</translation>
    </message>
    <message>
        <source>E-invoicing</source>
        <translation>E-Rechnung</translation>
    </message>
    <message>
        <source>Used by e-invoices (XRechnung, Peppol, Factur-X). Each is checked when an e-invoice is made.</source>
        <translation>Für E-Rechnungen (XRechnung, Peppol, Factur-X). Jede Angabe wird beim Erstellen einer E-Rechnung geprüft.</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Steuernummer</translation>
    </message>
    <message>
        <source>with a VAT identifier, optional</source>
        <translation>neben einer USt-IdNr. optional</translation>
    </message>
    <message>
        <source>EM (e-mail, not for Peppol) or 0088, 9930 …</source>
        <translation>EM (E-Mail, nicht für Peppol) oder 0088, 9930 …</translation>
    </message>
    <message>
        <source>Contact name</source>
        <translation>Ansprechpartner</translation>
    </message>
    <message>
        <source>Contact phone</source>
        <translation>Telefon des Ansprechpartners</translation>
    </message>
    <message>
        <source>Contact e-mail</source>
        <translation>E-Mail des Ansprechpartners</translation>
    </message>
    <message>
        <source>Currency code</source>
        <translation>Währungscode</translation>
    </message>
    <message>
        <source>ISO 4217, such as EUR</source>
        <translation>ISO 4217, etwa EUR</translation>
    </message>
    <message>
        <source>Save e-invoicing settings</source>
        <translation>E-Rechnungs-Einstellungen speichern</translation>
    </message>
    <message>
        <source>The e-invoicing settings were saved.</source>
        <translation>Die Einstellungen zur E-Rechnung wurden gespeichert.</translation>
    </message>
    <message>
        <source>invoices.db in the folder &quot;Zelvio Tallyforge&quot;</source>
        <translation>invoices.db im Ordner „Zelvio Tallyforge“</translation>
    </message>
    <message>
        <source>The shared books could not be opened.

Server: %1
Cause: %2</source>
        <translation>Die gemeinsamen Bücher konnten nicht geöffnet werden.

Server: %1
Ursache: %2</translation>
    </message>
    <message>
        <source>The invoice database could not be opened.

File: %1
Cause: %2

To put a backup in its place, run:
tallyforge-cli restore FILE</source>
        <translation>Die Rechnungsdatenbank konnte nicht geöffnet werden.

Datei: %1
Ursache: %2

Um eine Sicherung an ihre Stelle zu setzen, führen Sie aus:
tallyforge-cli restore DATEI</translation>
    </message>
    <message>
        <source>Zelvio Tallyforge cannot start</source>
        <translation>Zelvio Tallyforge kann nicht starten</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>+  New Invoice</source>
        <translation>+  Neue Rechnung</translation>
    </message>
    <message>
        <source>Invoice History</source>
        <translation>Rechnungsverlauf</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Books open for reading only</source>
        <translation>Bücher nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>A Zelvio product</source>
        <translation>Ein Produkt von Zelvio</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Zelvio • Ready</source>
        <translation>Zelvio • Bereit</translation>
    </message>
    <message>
        <source>Zelvio • Business overview</source>
        <translation>Zelvio • Geschäftsübersicht</translation>
    </message>
    <message>
        <source>Shared books • %1</source>
        <translation>Gemeinsame Bücher • %1</translation>
    </message>
    <message>
        <source>Search, edit, duplicate, export, or mark paid</source>
        <translation>Suchen, bearbeiten, duplizieren, exportieren oder als bezahlt markieren</translation>
    </message>
    <message>
        <source>Business profile, branding, defaults, and backups</source>
        <translation>Firmenprofil, Erscheinungsbild, Vorgaben und Sicherungen</translation>
    </message>
    <message>
        <source>Invoice Workspace</source>
        <translation>Rechnungsbereich</translation>
    </message>
    <message>
        <source>Ctrl+S to save • Zelvio</source>
        <translation>Strg+S zum Speichern • Zelvio</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Save changes to this invoice?</source>
        <translation>Änderungen an dieser Rechnung speichern?</translation>
    </message>
    <message>
        <source>Save changes to invoice %1?</source>
        <translation>Änderungen an Rechnung %1 speichern?</translation>
    </message>
    <message>
        <source>Save changes to the settings?</source>
        <translation>Änderungen an den Einstellungen speichern?</translation>
    </message>
    <message>
        <source>Unsaved invoice</source>
        <translation>Ungespeicherte Rechnung</translation>
    </message>
    <message>
        <source>The invoice %1 was not saved when the desktop session ended.

Open it to go on with it? (No discards it.)</source>
        <translation>Die Rechnung %1 war beim Ende der Sitzung nicht gespeichert.

Öffnen, um daran weiterzuarbeiten? („Nein“ verwirft sie.)</translation>
    </message>
    <message>
        <source>without a number</source>
        <translation>ohne Nummer</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter (US)</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The language of the window&apos;s texts, amounts and dates. A change applies at the next start of the program.</source>
        <translation>Die Sprache der Texte, Beträge und Datumsangaben im Fenster. Eine Änderung gilt ab dem nächsten Programmstart.</translation>
    </message>
    <message>
        <source>Window language</source>
        <translation>Sprache des Fensters</translation>
    </message>
    <message>
        <source>Type the server&apos;s URI first, such as postgresql://user@host:5432/books.</source>
        <translation>Geben Sie zuerst die URI des Servers ein, etwa postgresql://user@host:5432/books.</translation>
    </message>
    <message>
        <source>A server&apos;s URI starts with postgresql://, such as postgresql://user@host:5432/books.</source>
        <translation>Die URI eines Servers beginnt mit postgresql://, etwa postgresql://user@host:5432/books.</translation>
    </message>
    <message>
        <source>%1 must use YYYY-MM-DD.</source>
        <translation>%1 muss die Form JJJJ-MM-TT haben.</translation>
    </message>
    <message>
        <source>Every item row must have a description.</source>
        <translation>Jede Position braucht eine Beschreibung.</translation>
    </message>
    <message>
        <source>Item quantity must be greater than zero.</source>
        <translation>Die Menge einer Position muss größer als null sein.</translation>
    </message>
    <message>
        <source>Business name is required.</source>
        <translation>Der Firmenname ist erforderlich.</translation>
    </message>
    <message>
        <source>Invoice number is required.</source>
        <translation>Die Rechnungsnummer ist erforderlich.</translation>
    </message>
    <message>
        <source>Customer name is required.</source>
        <translation>Der Kundenname ist erforderlich.</translation>
    </message>
    <message>
        <source>The selected logo file no longer exists.</source>
        <translation>Die ausgewählte Logodatei existiert nicht mehr.</translation>
    </message>
    <message>
        <source>The selected file is not a supported image.</source>
        <translation>Die ausgewählte Datei ist kein unterstütztes Bild.</translation>
    </message>
    <message>
        <source>Default due days must contain a valid number.</source>
        <translation>Das Standardzahlungsziel muss eine gültige Zahl enthalten.</translation>
    </message>
    <message>
        <source>Saved to:
</source>
        <translation>Gespeichert unter:
</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No program could be started for:
</source>
        <translation>Für diese Datei konnte kein Programm gestartet werden:
</translation>
    </message>
    <message>
        <source>The folder could not be created or opened:
</source>
        <translation>Der Ordner konnte nicht angelegt oder geöffnet werden:
</translation>
    </message>
    <message>
        <source>The file could not be written in the folder:
</source>
        <translation>Die Datei konnte nicht in diesem Ordner gespeichert werden:
</translation>
    </message>
    <message>
        <source>No business logo selected</source>
        <translation>Kein Firmenlogo ausgewählt</translation>
    </message>
    <message>
        <source>Issue invoice</source>
        <comment>button</comment>
        <translation>Ausstellen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <comment>button</comment>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Einzelpreis</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Tax rate</source>
        <translation>Steuersatz</translation>
    </message>
    <message>
        <source>Default tax rate</source>
        <translation>Standardsteuersatz</translation>
    </message>
    <message>
        <source>%1 cannot be negative.</source>
        <translation>%1 darf nicht negativ sein.</translation>
    </message>
    <message>
        <source>%1 must contain a valid number.</source>
        <translation>%1 muss eine gültige Zahl enthalten.</translation>
    </message>
    <message>
        <source>Issue…</source>
        <translation>Ausstellen…</translation>
    </message>
    <message>
        <source>+ Discount or charge before tax</source>
        <translation>+ Rabatt oder Zuschlag vor Steuer</translation>
    </message>
    <message>
        <source>Discount before tax</source>
        <translation>Rabatt vor Steuer</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Zuschlag</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>or %</source>
        <translation>oder %</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Empty: on the whole invoice, shared by its VAT rates</source>
        <translation>Leer: auf die ganze Rechnung, anteilig auf ihre Steuersätze verteilt</translation>
    </message>
    <message>
        <source>VAT %</source>
        <translation>USt. %</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>VAT rate</source>
        <translation>USt.-Satz</translation>
    </message>
    <message>
        <source>, entry </source>
        <translation>, Eintrag </translation>
    </message>
    <message>
        <source>Discount or charge</source>
        <translation>Rabatt oder Zuschlag</translation>
    </message>
    <message>
        <source>Reason code</source>
        <translation>Grundcode</translation>
    </message>
    <message>
        <source>VAT category</source>
        <translation>USt.-Kategorie</translation>
    </message>
    <message>
        <source>VAT rate %</source>
        <translation>USt.-Satz %</translation>
    </message>
    <message>
        <source>Remove discount or charge</source>
        <translation>Rabatt oder Zuschlag entfernen</translation>
    </message>
    <message>
        <source>Payment code on invoices</source>
        <translation>Zahlungscode auf Rechnungen</translation>
    </message>
    <message>
        <source>A QR code that banking apps read, beside the totals of every invoice in euros with a balance, when an IBAN is set in the e-invoicing settings.</source>
        <translation>Ein QR-Code für Banking-Apps neben den Summen jeder Rechnung in Euro mit offenem Betrag, sofern in den E-Rechnungs-Einstellungen eine IBAN hinterlegt ist.</translation>
    </message>
    <message>
        <source>Issue invoices</source>
        <translation>Rechnungen ausstellen</translation>
    </message>
    <message>
        <source>No draft is selected: the selected invoices are issued already, and an issued invoice is not issued again.</source>
        <translation>Kein Entwurf ausgewählt: Die ausgewählten Rechnungen sind bereits ausgestellt, und eine ausgestellte Rechnung wird nicht erneut ausgestellt.</translation>
    </message>
    <message>
        <source>Issue %1? Each is checked and receives its final number from the numbering pattern. After that they can no longer be changed or deleted: a correction needs a credit note.</source>
        <translation>%1 ausstellen? Jeder Entwurf wird geprüft und erhält seine endgültige Nummer nach dem Nummernschema. Danach können die Rechnungen weder geändert noch gelöscht werden: Eine Korrektur erfordert eine Gutschrift.</translation>
    </message>
    <message>
        <source>selected draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>selected drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source> %1 already issued will be skipped.</source>
        <translation> Bereits ausgestellt und daher übersprungen: %1.</translation>
    </message>
    <message>
        <source>invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>invoices</source>
        <translation>Rechnungen</translation>
    </message>
    <message>
        <source>Issuing the selected drafts…</source>
        <translation>Die ausgewählten Entwürfe werden ausgestellt…</translation>
    </message>
    <message>
        <source>Issued %1 of %2.</source>
        <translation>Ausgestellt: %1 (ausgewählt: %2).</translation>
    </message>
    <message>
        <source>
• %1 as %2</source>
        <translation>
• %1 als %2</translation>
    </message>
    <message>
        <source>

Not issued:</source>
        <translation>

Nicht ausgestellt:</translation>
    </message>
    <message>
        <source>

Cancelled: %1 not issued.</source>
        <translation>

Abgebrochen: %1 nicht ausgestellt.</translation>
    </message>
    <message>
        <source>draft was</source>
        <translation>Entwurf wurde</translation>
    </message>
    <message>
        <source>drafts were</source>
        <translation>Entwürfe wurden</translation>
    </message>
    <message>
        <source>

Skipped, issued already:</source>
        <translation>

Übersprungen, bereits ausgestellt:</translation>
    </message>
    <message>
        <source>Rates per line</source>
        <translation>Sätze je Position</translation>
    </message>
    <message>
        <source>VAT rate %, category, unit</source>
        <translation>USt.-Satz %, Kategorie, Einheit</translation>
    </message>
    <message>
        <source>Discounts and charges before tax</source>
        <translation>Rabatte und Zuschläge vor Steuer</translation>
    </message>
    <message>
        <source>Some lines have a VAT rate, category or unit of their own, so the rate column stays on. Clear those lines&apos; fields to turn it off.</source>
        <translation>Einige Positionen haben einen eigenen USt.-Satz, eine eigene Kategorie oder Einheit, daher bleibt die Spalte der Sätze eingeblendet. Zum Ausblenden die Felder dieser Positionen leeren.</translation>
    </message>
    <message>
        <source>Apply the new rate of %1 % to the lines that had %2 %?</source>
        <translation>Den neuen Satz von %1 % auf die Positionen mit %2 % anwenden?</translation>
    </message>
    <message>
        <source>S standard, Z zero rated, E exempt, AE reverse charge, K intra-community, G export, O not subject to VAT</source>
        <translation>S Normalsatz, Z Nullsatz, E steuerbefreit, AE Umkehr der Steuerschuld, K innergemeinschaftlich, G Ausfuhr, O nicht steuerbar</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Überweisung</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Direct debit</source>
        <translation>Lastschrift</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Zahlungen</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Zahlungsart</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Record payment…</source>
        <translation>Zahlung erfassen…</translation>
    </message>
    <message>
        <source>before the ledger</source>
        <translation>vor dem Zahlungsjournal</translation>
    </message>
    <message>
        <source>Save the invoice to record its payments.</source>
        <translation>Rechnung speichern, um ihre Zahlungen zu erfassen.</translation>
    </message>
    <message>
        <source>No payments recorded.</source>
        <translation>Keine Zahlungen erfasst.</translation>
    </message>
    <message>
        <source>The sum of the payments below.</source>
        <translation>Die Summe der Zahlungen unten.</translation>
    </message>
    <message>
        <source>Save the invoice first: it has changes that are not saved yet.</source>
        <translation>Bitte zuerst die Rechnung speichern: Sie hat noch nicht gespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>Record payment</source>
        <translation>Zahlung erfassen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Erfassen</translation>
    </message>
    <message>
        <source>Cannot record payment</source>
        <translation>Zahlung kann nicht erfasst werden</translation>
    </message>
    <message>
        <source>Remove payment</source>
        <translation>Zahlung entfernen</translation>
    </message>
    <message>
        <source>Remove the payment of %1 of %2? Use this for a payment recorded by mistake; on an issued invoice the removal is recorded in the trail.</source>
        <translation>Die Zahlung über %1 (%2) entfernen? Dies ist für eine irrtümlich erfasste Zahlung gedacht; bei einer ausgestellten Rechnung wird das Entfernen im Protokoll festgehalten.</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>sicher</translation>
    </message>
    <message>
        <source>probable</source>
        <translation>wahrscheinlich</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Import bank statement</source>
        <translation>Kontoauszug importieren</translation>
    </message>
    <message>
        <source>Bank statements (camt)</source>
        <translation>Kontoauszüge (camt)</translation>
    </message>
    <message>
        <source>The statement holds no credits.</source>
        <translation>Der Kontoauszug enthält keine Gutschriften.</translation>
    </message>
    <message>
        <source>Tick the credits to record as payments. Certain matches are ticked.</source>
        <translation>Die Gutschriften ankreuzen, die als Zahlungen erfasst werden sollen. Sichere Zuordnungen sind bereits angekreuzt.</translation>
    </message>
    <message>
        <source>Proposals</source>
        <translation>Vorschläge</translation>
    </message>
    <message>
        <source>Payer</source>
        <translation>Zahler</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Verwendungszweck</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Zuordnung</translation>
    </message>
    <message>
        <source>recorded before</source>
        <translation>bereits erfasst</translation>
    </message>
    <message>
        <source>Record ticked</source>
        <translation>Angekreuzte erfassen</translation>
    </message>
    <message>
        <source>%1 payment recorded.</source>
        <translation>%1 Zahlung erfasst.</translation>
    </message>
    <message>
        <source>%1 payments recorded.</source>
        <translation>%1 Zahlungen erfasst.</translation>
    </message>
    <message>
        <source>Document language</source>
        <translation>Dokumentsprache</translation>
    </message>
    <message>
        <source>Credit note</source>
        <translation>Gutschrift</translation>
    </message>
    <message>
        <source>Corrects invoice %1 of %2</source>
        <translation>Korrigiert Rechnung %1 vom %2</translation>
    </message>
    <message>
        <source>Credit note…</source>
        <translation>Gutschrift…</translation>
    </message>
    <message>
        <source>Correct this invoice with a credit note</source>
        <translation>Diese Rechnung mit einer Gutschrift korrigieren</translation>
    </message>
    <message>
        <source>Correct invoice %1 with a credit note:</source>
        <translation>Rechnung %1 mit einer Gutschrift korrigieren:</translation>
    </message>
    <message>
        <source>Cancel the whole invoice</source>
        <translation>Die ganze Rechnung stornieren</translation>
    </message>
    <message>
        <source>Credit lines and quantities</source>
        <translation>Positionen und Mengen gutschreiben</translation>
    </message>
    <message>
        <source>%1. %2 (%3 left)</source>
        <translation>%1. %2 (noch %3)</translation>
    </message>
    <message>
        <source>Quantity to credit of line %1</source>
        <translation>Gutzuschreibende Menge der Position %1</translation>
    </message>
    <message>
        <source>Credit an amount per VAT group</source>
        <translation>Einen Betrag je USt.-Gruppe gutschreiben</translation>
    </message>
    <message>
        <source>Net amount to credit of VAT group %1</source>
        <translation>Gutzuschreibender Nettobetrag der USt.-Gruppe %1</translation>
    </message>
    <message>
        <source>VAT %1 % (%2 net left)</source>
        <translation>USt. %1 % (noch %2 netto)</translation>
    </message>
    <message>
        <source>Make credit note</source>
        <translation>Gutschrift erstellen</translation>
    </message>
    <message>
        <source>Type filter</source>
        <translation>Typfilter</translation>
    </message>
    <message>
        <source>VAT %1 %</source>
        <translation>USt. %1 %</translation>
    </message>
    <message>
        <source>%1 on %2 · %3</source>
        <translation>%1 auf %2 · %3</translation>
    </message>
    <message>
        <source>Credit note pattern</source>
        <translation>Gutschriftsschema</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>%1 (credit note)</source>
        <translation>%1 (Gutschrift)</translation>
    </message>
    <message>
        <source>Credit notes</source>
        <translation>Gutschriften</translation>
    </message>
    <message>
        <source>Draft</source>
        <comment>status</comment>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Unpaid</source>
        <comment>status</comment>
        <translation>Unbezahlt</translation>
    </message>
    <message>
        <source>Partial</source>
        <comment>status</comment>
        <translation>Teilbezahlt</translation>
    </message>
    <message>
        <source>Paid</source>
        <comment>status</comment>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>Overdue</source>
        <comment>status</comment>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Void</source>
        <comment>status</comment>
        <translation>Ungültig</translation>
    </message>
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
    <message>
        <source>Enter a quantity or an amount to credit, or choose to cancel the whole invoice.</source>
        <translation>Geben Sie eine Menge oder einen Betrag zum Gutschreiben ein, oder wählen Sie, die ganze Rechnung zu stornieren.</translation>
    </message>
    <message>
        <source>Import bank statement…</source>
        <translation>Kontoauszug importieren…</translation>
    </message>
    <message>
        <source>system</source>
        <comment>theme</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>light</source>
        <comment>theme</comment>
        <translation>Hell</translation>
    </message>
    <message>
        <source>dark</source>
        <comment>theme</comment>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Too large to add up</source>
        <translation>Zu groß zum Addieren</translation>
    </message>
</context>
</TS>
