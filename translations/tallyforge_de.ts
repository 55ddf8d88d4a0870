<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Words</name>
    <message>
        <source>the shared books %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this computer&apos;s file, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> They were chosen by %1 for this run, which overrides the choice saved here; start the program without it to switch books here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Books</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the invoices, customers and settings are kept: this computer&apos;s file, or shared books on a PostgreSQL server that several desks use at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer&apos;s file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A shared server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server URI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server on another machine is reached encrypted (sslmode=require). To check its certificate too, add ?sslmode=verify-full&amp;sslrootcert=/path/to/root.crt to the URI, naming the certificate that signed the server&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use these books</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer&apos;s file opens: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to the shared books %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot switch books</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Books switched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window now works on %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choice not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window now works on %1, but the next start will not: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High contrast makes every text, control outline and focus ring stand out clearly in the light and the dark theme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Enter your business profile: name, address, phone and tax defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Add your logo: it is printed on your PDF and Excel invoices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Write your first invoice and save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create first invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  ✓ Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional invoices. Local control.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create, organize, export, and back up invoices without depending on an internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOTAL INVOICES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOTAL INVOICED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOTAL RECEIVED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTSTANDING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent invoices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose %1 (Alt+Down)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How PDF invoices, plain and Factur-X, are laid out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save document settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document settings were saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 e-invoice cannot be written yet:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-invoice incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save %1 e-invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard rate (tax rate above 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z – zero rated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E – exempt from VAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE – reverse charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K – intra-community supply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G – export outside the EU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O – outside the scope of VAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-invoice details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAT identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leitweg-ID or the buyer&apos;s reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electronic address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address scheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EM: e-mail address (XRechnung and Factur-X only); 0204: Leitweg-ID; 9930: German VAT number; 0088: GLN. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYYY-MM-DD (the invoice date)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delivery date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VAT category at 0 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYYY-MM-DD (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exemption reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why no VAT is charged (for a tax rate of 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add attachment…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save PDF invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Excel invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save CSV invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save JSON invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started for:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder could not be created or opened:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written in the folder:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search invoice number, customer, date, or status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search invoices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load invoices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an invoice first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicated from %1 • not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set this invoice balance to $0 and status to Paid?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark paid failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently delete the selected invoice?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no matching invoices to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save invoice register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the invoice register…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The invoice could not be saved.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved locally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The invoice was saved successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate invoice number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That invoice number already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Use %1 instead and save?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear invoice form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the current form and start a fresh invoice?

Saved invoices in Invoice History will not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fresh invoice ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose business logo for this invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could be started to print:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved invoice brought back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted ascending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted descending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted by %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issue invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make this invoice final with its own number (Ctrl+I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powered by Zelvio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice details and business branding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invoice date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>due date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business logo preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This business name and logo are printed on this invoice. Zelvio branding remains only as the app signature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use YYYY-MM-DD for dates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bill to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach a file to the e-invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF, pictures and spreadsheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items and services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Product / item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Hourly labor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Flat service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hourly labor: enter the hourly rate under Unit price / rate and the number of hours under Qty / Hours. Flat service uses quantity 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit price / rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qty / Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receipt #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary and notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tax rate %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New unsaved invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load invoice workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An invoice must contain at least one line item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issue this invoice? It is saved and receives its final number from the numbering pattern. After that it can no longer be changed or deleted: a correction needs a credit note. Payments can still be recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issue failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issued • </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice issued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice %1 is issued.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issued on %1 as %2 and cancelled by a credit note. It can no longer be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issued on %1 as %2. An issued invoice can no longer be changed: correct it with a credit note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issued </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item, material, labor, or service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, line </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove line item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Labor / Service (hourly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo could not be added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finishing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>☰  Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu (F10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Issue invoice…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print invoice…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo remove line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice &amp;history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallyforge help</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The final number an invoice receives when it is issued: {YYYY}, {YY}, {MM}, {DD} of its date and one counter {SEQ:n} of n digits, as in RE-{YYYY}-{SEQ:5}. The counter runs on without gaps while the text around it stays the same. The default keeps the number the draft has.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The numbering pattern was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for the shared books</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Password (kept only while the program runs):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business profile and invoice defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default due days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default payment terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed on PDF and Excel invoices. The ZV logo remains separate as the software brand and signature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data safety and folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups preserve the complete SQLite database, including invoices, customers, and settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back up database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open data folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open exports folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business profile, branding, and defaults were saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose default business logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back up invoice database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backing up the database…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup saved to:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore invoice database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will replace the current local database. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring the database…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database was restored successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file manager could not be started for:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-invoicing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used by e-invoices (XRechnung, Peppol, Factur-X). Each is checked when an e-invoice is made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with a VAT identifier, optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EM (e-mail, not for Peppol) or 0088, 9930 …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 4217, such as EUR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save e-invoicing settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The e-invoicing settings were saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invoices.db in the folder &quot;Zelvio Tallyforge&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shared books could not be opened.

Server: %1
Cause: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The invoice database could not be opened.

File: %1
Cause: %2

To put a backup in its place, run:
tallyforge-cli restore FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvio Tallyforge cannot start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+  New Invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Books open for reading only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Zelvio product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvio • Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvio • Business overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared books • %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search, edit, duplicate, export, or mark paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business profile, branding, defaults, and backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoice Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S to save • Zelvio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to this invoice?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to invoice %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to the settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved invoice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The invoice %1 was not saved when the desktop session ended.

Open it to go on with it? (No discards it.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>without a number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
