<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Words</name>
    <message>
        <source>the shared books %1</source>
        <translation>les livres partagés %1</translation>
    </message>
    <message>
        <source>this computer&apos;s file, %1</source>
        <translation>le fichier de cet ordinateur, %1</translation>
    </message>
    <message>
        <source> They were chosen by %1 for this run, which overrides the choice saved here; start the program without it to switch books here.</source>
        <translation> Ils ont été choisis par %1 pour cette exécution, ce qui remplace le choix enregistré ici ; lancez le programme sans cette option pour changer de livres ici.</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Livres</translation>
    </message>
    <message>
        <source>Where the invoices, customers and settings are kept: this computer&apos;s file, or shared books on a PostgreSQL server that several desks use at once.</source>
        <translation>L&apos;endroit où sont conservés les factures, les clients et les paramètres : le fichier de cet ordinateur, ou des livres partagés sur un serveur PostgreSQL utilisés par plusieurs postes à la fois.</translation>
    </message>
    <message>
        <source>In use: %1.</source>
        <translation>En service : %1.</translation>
    </message>
    <message>
        <source>This computer&apos;s file</source>
        <translation>Fichier de cet ordinateur</translation>
    </message>
    <message>
        <source>A shared server</source>
        <translation>Un serveur partagé</translation>
    </message>
    <message>
        <source>Server URI</source>
        <translation>URI du serveur</translation>
    </message>
    <message>
        <source>A server on another machine is reached encrypted (sslmode=require). To check its certificate too, add ?sslmode=verify-full&amp;sslrootcert=/path/to/root.crt to the URI, naming the certificate that signed the server&apos;s.</source>
        <translation>Un serveur sur une autre machine est joint de façon chiffrée (sslmode=require). Pour vérifier aussi son certificat, ajoutez ?sslmode=verify-full&amp;sslrootcert=/path/to/root.crt à l&apos;URI, en indiquant le certificat qui a signé celui du serveur.</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>Use these books</source>
        <translation>Utiliser ces livres</translation>
    </message>
    <message>
        <source>This computer&apos;s file opens: %1.</source>
        <translation>Le fichier de cet ordinateur s&apos;ouvre : %1.</translation>
    </message>
    <message>
        <source>Connected to the shared books %1.</source>
        <translation>Connecté aux livres partagés %1.</translation>
    </message>
    <message>
        <source>Cannot switch books</source>
        <translation>Impossible de changer de livres</translation>
    </message>
    <message>
        <source>Books switched</source>
        <translation>Livres changés</translation>
    </message>
    <message>
        <source>The window now works on %1.</source>
        <translation>La fenêtre travaille désormais sur %1.</translation>
    </message>
    <message>
        <source>Choice not saved</source>
        <translation>Choix non enregistré</translation>
    </message>
    <message>
        <source>The window now works on %1, but the next start will not: %2</source>
        <translation>La fenêtre travaille désormais sur %1, mais pas au prochain démarrage : %2</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>High contrast makes every text, control outline and focus ring stand out clearly in the light and the dark theme.</source>
        <translation>Le contraste élevé fait nettement ressortir chaque texte, contour de commande et repère de focus, dans le thème clair comme dans le thème sombre.</translation>
    </message>
    <message>
        <source>Standard contrast</source>
        <translation>Contraste standard</translation>
    </message>
    <message>
        <source>High contrast</source>
        <translation>Contraste élevé</translation>
    </message>
    <message>
        <source>Cannot save settings</source>
        <translation>Impossible d&apos;enregistrer les paramètres</translation>
    </message>
    <message>
        <source>Cannot load dashboard</source>
        <translation>Impossible de charger le tableau de bord</translation>
    </message>
    <message>
        <source>First steps</source>
        <translation>Premiers pas</translation>
    </message>
    <message>
        <source>1. Enter your business profile: name, address, phone and tax defaults.</source>
        <translation>1. Saisissez le profil de l&apos;entreprise : nom, adresse, téléphone et taxes par défaut.</translation>
    </message>
    <message>
        <source>Business profile</source>
        <translation>Profil de l&apos;entreprise</translation>
    </message>
    <message>
        <source>2. Add your logo: it is printed on your PDF and Excel invoices.</source>
        <translation>2. Ajoutez votre logo : il figure sur vos factures PDF et Excel.</translation>
    </message>
    <message>
        <source>Add logo</source>
        <translation>Ajouter un logo</translation>
    </message>
    <message>
        <source>3. Write your first invoice and save it.</source>
        <translation>3. Rédigez votre première facture et enregistrez-la.</translation>
    </message>
    <message>
        <source>Create first invoice</source>
        <translation>Créer la première facture</translation>
    </message>
    <message>
        <source>  ✓ Done</source>
        <translation>  ✓ Fait</translation>
    </message>
    <message>
        <source>Professional invoices. Local control.</source>
        <translation>Factures professionnelles. Gérées en local.</translation>
    </message>
    <message>
        <source>Create, organize, export, and back up invoices without depending on an internet connection.</source>
        <translation>Créez, organisez, exportez et sauvegardez vos factures sans dépendre d&apos;une connexion internet.</translation>
    </message>
    <message>
        <source>Create Invoice</source>
        <translation>Créer une facture</translation>
    </message>
    <message>
        <source>TOTAL INVOICES</source>
        <translation>NOMBRE DE FACTURES</translation>
    </message>
    <message>
        <source>Saved records</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>TOTAL INVOICED</source>
        <translation>TOTAL FACTURÉ</translation>
    </message>
    <message>
        <source>Before payments</source>
        <translation>Avant paiements</translation>
    </message>
    <message>
        <source>TOTAL RECEIVED</source>
        <translation>TOTAL ENCAISSÉ</translation>
    </message>
    <message>
        <source>Payments recorded</source>
        <translation>Paiements enregistrés</translation>
    </message>
    <message>
        <source>OUTSTANDING</source>
        <translation>RESTE DÛ</translation>
    </message>
    <message>
        <source>Remaining balance</source>
        <translation>Solde restant</translation>
    </message>
    <message>
        <source>Recent invoices</source>
        <translation>Factures récentes</translation>
    </message>
    <message>
        <source>View all</source>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Choose </source>
        <translation>Choisir </translation>
    </message>
    <message>
        <source>Choose %1 (Alt+Down)</source>
        <translation>Choisir %1 (Alt+Bas)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>How PDF invoices, plain and Factur-X, are laid out.</source>
        <translation>La mise en page des factures PDF, simples et Factur-X.</translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation>Format du papier</translation>
    </message>
    <message>
        <source>Save document settings</source>
        <translation>Enregistrer les paramètres des documents</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Paramètres enregistrés</translation>
    </message>
    <message>
        <source>The document settings were saved.</source>
        <translation>Les paramètres des documents ont été enregistrés.</translation>
    </message>
    <message>
        <source>E-invoice</source>
        <translation>E-facture</translation>
    </message>
    <message>
        <source>The %1 e-invoice cannot be written yet:
</source>
        <translation>La facture électronique %1 ne peut pas encore être créée :
</translation>
    </message>
    <message>
        <source>E-invoice incomplete</source>
        <translation>Facture électronique incomplète</translation>
    </message>
    <message>
        <source>Save %1 e-invoice</source>
        <translation>Enregistrer la facture électronique %1</translation>
    </message>
    <message>
        <source> created</source>
        <translation> créé</translation>
    </message>
    <message>
        <source> export failed</source>
        <translation> : échec de l&apos;export</translation>
    </message>
    <message>
        <source>Standard rate (tax rate above 0)</source>
        <translation>Taux normal (taux de TVA supérieur à 0)</translation>
    </message>
    <message>
        <source>Z – zero rated</source>
        <translation>Z – taux zéro</translation>
    </message>
    <message>
        <source>E – exempt from VAT</source>
        <translation>E – exonéré de TVA</translation>
    </message>
    <message>
        <source>AE – reverse charge</source>
        <translation>AE – autoliquidation</translation>
    </message>
    <message>
        <source>K – intra-community supply</source>
        <translation>K – livraison intracommunautaire</translation>
    </message>
    <message>
        <source>G – export outside the EU</source>
        <translation>G – exportation hors UE</translation>
    </message>
    <message>
        <source>O – outside the scope of VAT</source>
        <translation>O – hors champ de la TVA</translation>
    </message>
    <message>
        <source>E-invoice details</source>
        <translation>Détails de la facture électronique</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>Rue</translation>
    </message>
    <message>
        <source>Post code</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Country code</source>
        <translation>Code pays</translation>
    </message>
    <message>
        <source>VAT identifier</source>
        <translation>N° de TVA</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Référence acheteur</translation>
    </message>
    <message>
        <source>Leitweg-ID or the buyer&apos;s reference</source>
        <translation>Leitweg-ID ou référence de l&apos;acheteur</translation>
    </message>
    <message>
        <source>Electronic address</source>
        <translation>Adresse électronique</translation>
    </message>
    <message>
        <source>Address scheme</source>
        <translation>Schéma d&apos;adresse</translation>
    </message>
    <message>
        <source>EM: e-mail address (XRechnung and Factur-X only); 0204: Leitweg-ID; 9930: German VAT number; 0088: GLN. </source>
        <translation>EM : adresse e-mail (XRechnung et Factur-X uniquement) ; 0204 : Leitweg-ID ; 9930 : n° de TVA allemand ; 0088 : GLN. </translation>
    </message>
    <message>
        <source>Delivery date</source>
        <translation>Date de livraison</translation>
    </message>
    <message>
        <source>YYYY-MM-DD (the invoice date)</source>
        <translation>AAAA-MM-JJ (date de la facture)</translation>
    </message>
    <message>
        <source>delivery date</source>
        <translation>la date de livraison</translation>
    </message>
    <message>
        <source>VAT category at 0 %</source>
        <translation>Catégorie de TVA à 0 %</translation>
    </message>
    <message>
        <source>Period start</source>
        <translation>Début de période</translation>
    </message>
    <message>
        <source>YYYY-MM-DD (optional)</source>
        <translation>AAAA-MM-JJ (facultatif)</translation>
    </message>
    <message>
        <source>Period end</source>
        <translation>Fin de période</translation>
    </message>
    <message>
        <source>Exemption reason</source>
        <translation>Motif d&apos;exonération</translation>
    </message>
    <message>
        <source>Why no VAT is charged (for a tax rate of 0)</source>
        <translation>Pourquoi aucune TVA n&apos;est facturée (pour un taux de 0)</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Pièces jointes</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Désignation</translation>
    </message>
    <message>
        <source>Add attachment…</source>
        <translation>Ajouter une pièce jointe…</translation>
    </message>
    <message>
        <source>Remove attachment</source>
        <translation>Retirer la pièce jointe</translation>
    </message>
    <message>
        <source>Save PDF invoice</source>
        <translation>Enregistrer la facture PDF</translation>
    </message>
    <message>
        <source>PDF created</source>
        <translation>PDF créé</translation>
    </message>
    <message>
        <source>PDF export failed</source>
        <translation>Échec de l&apos;export PDF</translation>
    </message>
    <message>
        <source>Save Excel invoice</source>
        <translation>Enregistrer la facture Excel</translation>
    </message>
    <message>
        <source>Excel created</source>
        <translation>Fichier Excel créé</translation>
    </message>
    <message>
        <source>Excel export failed</source>
        <translation>Échec de l&apos;export Excel</translation>
    </message>
    <message>
        <source>Save CSV invoice</source>
        <translation>Enregistrer la facture CSV</translation>
    </message>
    <message>
        <source>CSV created</source>
        <translation>CSV créé</translation>
    </message>
    <message>
        <source>CSV export failed</source>
        <translation>Échec de l&apos;export CSV</translation>
    </message>
    <message>
        <source>Save JSON invoice</source>
        <translation>Enregistrer la facture JSON</translation>
    </message>
    <message>
        <source>JSON created</source>
        <translation>JSON créé</translation>
    </message>
    <message>
        <source>JSON export failed</source>
        <translation>Échec de l&apos;export JSON</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Factures</translation>
    </message>
    <message>
        <source>Search invoice number, customer, date, or status</source>
        <translation>Rechercher un numéro, un client, une date ou un statut</translation>
    </message>
    <message>
        <source>Search invoices</source>
        <translation>Rechercher des factures</translation>
    </message>
    <message>
        <source>Status filter</source>
        <translation>Filtre de statut</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Mark paid</source>
        <translation>Marquer payée</translation>
    </message>
    <message>
        <source>Export register</source>
        <translation>Exporter le registre</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cannot load invoices</source>
        <translation>Impossible de charger les factures</translation>
    </message>
    <message>
        <source>Invoice history</source>
        <translation>Historique des factures</translation>
    </message>
    <message>
        <source>Select an invoice first.</source>
        <translation>Sélectionnez d&apos;abord une facture.</translation>
    </message>
    <message>
        <source>Duplicate failed</source>
        <translation>Échec de la duplication</translation>
    </message>
    <message>
        <source>Duplicated from %1 • not saved</source>
        <translation>Dupliquée de %1 • non enregistrée</translation>
    </message>
    <message>
        <source>Set this invoice balance to $0 and status to Paid?</source>
        <translation>Ramener le solde de cette facture à 0 et la marquer comme payée ?</translation>
    </message>
    <message>
        <source>Mark paid failed</source>
        <translation>Échec du marquage comme payée</translation>
    </message>
    <message>
        <source>Delete invoice</source>
        <translation>Supprimer la facture</translation>
    </message>
    <message>
        <source>Permanently delete the selected invoice?</source>
        <translation>Supprimer définitivement la facture sélectionnée ?</translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation>Échec de la suppression</translation>
    </message>
    <message>
        <source>There are no matching invoices to export.</source>
        <translation>Aucune facture correspondante à exporter.</translation>
    </message>
    <message>
        <source>Save invoice register</source>
        <translation>Enregistrer le registre des factures</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Classeur Excel</translation>
    </message>
    <message>
        <source>Writing the invoice register…</source>
        <translation>Écriture du registre des factures…</translation>
    </message>
    <message>
        <source>Register exported</source>
        <translation>Registre exporté</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Échec de l&apos;export</translation>
    </message>
    <message>
        <source>Cannot save invoice</source>
        <translation>Impossible d&apos;enregistrer la facture</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>The invoice could not be saved.

</source>
        <translation>La facture n&apos;a pas pu être enregistrée.

</translation>
    </message>
    <message>
        <source>Saved </source>
        <translation>Enregistrée </translation>
    </message>
    <message>
        <source>Saved locally</source>
        <translation>Enregistrée localement</translation>
    </message>
    <message>
        <source>Invoice saved</source>
        <translation>Facture enregistrée</translation>
    </message>
    <message>
        <source>The invoice was saved successfully.</source>
        <translation>La facture a bien été enregistrée.</translation>
    </message>
    <message>
        <source>Duplicate invoice number</source>
        <translation>Numéro de facture en double</translation>
    </message>
    <message>
        <source>That invoice number already exists.</source>
        <translation>Ce numéro de facture existe déjà.</translation>
    </message>
    <message>
        <source>

Use %1 instead and save?</source>
        <translation>

Utiliser %1 à la place et enregistrer ?</translation>
    </message>
    <message>
        <source>Clear invoice form</source>
        <translation>Vider le formulaire</translation>
    </message>
    <message>
        <source>Clear the current form and start a fresh invoice?

Saved invoices in Invoice History will not be deleted.</source>
        <translation>Vider le formulaire actuel et commencer une nouvelle facture ?

Les factures enregistrées dans l&apos;historique ne seront pas supprimées.</translation>
    </message>
    <message>
        <source>Form cleared</source>
        <translation>Formulaire vidé</translation>
    </message>
    <message>
        <source>fresh invoice ready</source>
        <translation>nouvelle facture prête</translation>
    </message>
    <message>
        <source>Choose business logo for this invoice</source>
        <translation>Choisir le logo de l&apos;entreprise pour cette facture</translation>
    </message>
    <message>
        <source>Print failed</source>
        <translation>Échec de l&apos;impression</translation>
    </message>
    <message>
        <source>No program could be started to print:
</source>
        <translation>Aucun programme n&apos;a pu être lancé pour imprimer :
</translation>
    </message>
    <message>
        <source>Unsaved invoice brought back</source>
        <translation>Facture non enregistrée restaurée</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Invalide</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>N° de facture</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Solde</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Sorted ascending</source>
        <translation>Tri croissant</translation>
    </message>
    <message>
        <source>Sorted descending</source>
        <translation>Tri décroissant</translation>
    </message>
    <message>
        <source>Sorted by %1, %2</source>
        <translation>Trié par %1, %2</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Issue invoice</source>
        <translation>Émettre la facture</translation>
    </message>
    <message>
        <source>Make this invoice final with its own number (Ctrl+I)</source>
        <translation>Rendre cette facture définitive avec son propre numéro (Ctrl+I)</translation>
    </message>
    <message>
        <source>Powered by Zelvio</source>
        <translation>Propulsé par Zelvio</translation>
    </message>
    <message>
        <source>Invoice details and business branding</source>
        <translation>Détails de la facture et identité de l&apos;entreprise</translation>
    </message>
    <message>
        <source>Business name</source>
        <translation>Raison sociale</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Numéro de facture</translation>
    </message>
    <message>
        <source>Invoice date</source>
        <translation>Date de facture</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Date d&apos;échéance</translation>
    </message>
    <message>
        <source>invoice date</source>
        <translation>la date de facture</translation>
    </message>
    <message>
        <source>due date</source>
        <translation>la date d&apos;échéance</translation>
    </message>
    <message>
        <source>Business logo</source>
        <translation>Logo de l&apos;entreprise</translation>
    </message>
    <message>
        <source>Business logo preview</source>
        <translation>Aperçu du logo de l&apos;entreprise</translation>
    </message>
    <message>
        <source>Choose logo</source>
        <translation>Choisir un logo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>This business name and logo are printed on this invoice. Zelvio branding remains only as the app signature.</source>
        <translation>Cette raison sociale et ce logo figurent sur la facture. La marque Zelvio ne reste que comme signature de l&apos;application.</translation>
    </message>
    <message>
        <source>Use YYYY-MM-DD for dates</source>
        <translation>Dates au format AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Bill to</source>
        <translation>Facturer à</translation>
    </message>
    <message>
        <source>Customer name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Attach a file to the e-invoice</source>
        <translation>Joindre un fichier à la facture électronique</translation>
    </message>
    <message>
        <source>PDF, pictures and spreadsheets</source>
        <translation>PDF, images et tableurs</translation>
    </message>
    <message>
        <source>Items and services</source>
        <translation>Articles et prestations</translation>
    </message>
    <message>
        <source>+ Product / item</source>
        <translation>+ Produit / article</translation>
    </message>
    <message>
        <source>+ Hourly labor</source>
        <translation>+ Travail à l&apos;heure</translation>
    </message>
    <message>
        <source>+ Flat service</source>
        <translation>+ Forfait</translation>
    </message>
    <message>
        <source>Hourly labor: enter the hourly rate under Unit price / rate and the number of hours under Qty / Hours. Flat service uses quantity 1.</source>
        <translation>Travail à l&apos;heure : saisissez le taux horaire sous Prix unitaire / taux et le nombre d&apos;heures sous Qté / heures. Un forfait a une quantité de 1.</translation>
    </message>
    <message>
        <source>Unit price / rate</source>
        <translation>Prix unitaire / taux</translation>
    </message>
    <message>
        <source>Qty / Hours</source>
        <translation>Qté / heures</translation>
    </message>
    <message>
        <source>Line total</source>
        <translation>Total ligne</translation>
    </message>
    <message>
        <source>Receipt #</source>
        <translation>N° de reçu</translation>
    </message>
    <message>
        <source>Summary and notes</source>
        <translation>Récapitulatif et notes</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Payment terms</source>
        <translation>Conditions de paiement</translation>
    </message>
    <message>
        <source>Tax rate %</source>
        <translation>Taux de TVA %</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>Remise</translation>
    </message>
    <message>
        <source>Amount paid</source>
        <translation>Montant payé</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>Tax</source>
        <translation>TVA</translation>
    </message>
    <message>
        <source>Balance due</source>
        <translation>Solde dû</translation>
    </message>
    <message>
        <source>New unsaved invoice</source>
        <translation>Nouvelle facture non enregistrée</translation>
    </message>
    <message>
        <source>Editing </source>
        <translation>Modification : </translation>
    </message>
    <message>
        <source>Cannot load customer</source>
        <translation>Impossible de charger le client</translation>
    </message>
    <message>
        <source>Cannot load invoice workspace</source>
        <translation>Impossible de charger l&apos;espace de facturation</translation>
    </message>
    <message>
        <source>Line item</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>An invoice must contain at least one line item.</source>
        <translation>Une facture doit comporter au moins une ligne.</translation>
    </message>
    <message>
        <source>Issue this invoice? It is saved and receives its final number from the numbering pattern. After that it can no longer be changed or deleted: a correction needs a credit note. Payments can still be recorded.</source>
        <translation>Émettre cette facture ? Elle est enregistrée et reçoit son numéro définitif selon le modèle de numérotation. Elle ne pourra ensuite plus être modifiée ni supprimée : une correction nécessite un avoir. Les paiements peuvent toujours être enregistrés.</translation>
    </message>
    <message>
        <source>Issue failed</source>
        <translation>Échec de l&apos;émission</translation>
    </message>
    <message>
        <source>Issued • </source>
        <translation>Émise • </translation>
    </message>
    <message>
        <source>Invoice issued</source>
        <translation>Facture émise</translation>
    </message>
    <message>
        <source>Invoice %1 is issued.</source>
        <translation>La facture %1 est émise.</translation>
    </message>
    <message>
        <source>Issued on %1 as %2 and cancelled by a credit note. It can no longer be changed.</source>
        <translation>Émise le %1 sous le numéro %2 et annulée par un avoir. Elle ne peut plus être modifiée.</translation>
    </message>
    <message>
        <source>Issued on %1 as %2. An issued invoice can no longer be changed: correct it with a credit note.</source>
        <translation>Émise le %1 sous le numéro %2. Une facture émise ne peut plus être modifiée : corrigez-la par un avoir.</translation>
    </message>
    <message>
        <source>Issued </source>
        <translation>Émise </translation>
    </message>
    <message>
        <source>Item, material, labor, or service</source>
        <translation>Article, matériel, main-d&apos;œuvre ou prestation</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Facultatif</translation>
    </message>
    <message>
        <source>, line </source>
        <translation>, ligne </translation>
    </message>
    <message>
        <source>Remove line item</source>
        <translation>Retirer la ligne</translation>
    </message>
    <message>
        <source>Labor / Service (hourly)</source>
        <translation>Main-d&apos;œuvre / prestation (à l&apos;heure)</translation>
    </message>
    <message>
        <source>Service fee</source>
        <translation>Frais de service</translation>
    </message>
    <message>
        <source>Image files</source>
        <translation>Fichiers image</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Logo could not be added</source>
        <translation>Le logo n&apos;a pas pu être ajouté</translation>
    </message>
    <message>
        <source>Finishing…</source>
        <translation>Finalisation…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>☰  Menu</source>
        <translation>☰  Menu</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Menu (F10)</source>
        <translation>Menu (F10)</translation>
    </message>
    <message>
        <source>&amp;New invoice</source>
        <translation>&amp;Nouvelle facture</translation>
    </message>
    <message>
        <source>&amp;Save invoice</source>
        <translation>&amp;Enregistrer la facture</translation>
    </message>
    <message>
        <source>&amp;Issue invoice…</source>
        <translation>É&amp;mettre la facture…</translation>
    </message>
    <message>
        <source>&amp;Print invoice…</source>
        <translation>&amp;Imprimer la facture…</translation>
    </message>
    <message>
        <source>&amp;Undo remove line</source>
        <translation>&amp;Annuler la suppression de ligne</translation>
    </message>
    <message>
        <source>Invoice &amp;history</source>
        <translation>&amp;Historique des factures</translation>
    </message>
    <message>
        <source>Tallyforge help</source>
        <translation>Aide de Tallyforge</translation>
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
        <translation>Premiers pas
1. Paramètres : saisissez le profil de l&apos;entreprise (nom, adresse, taxes par défaut) et choisissez votre logo.
2. Nouvelle facture : renseignez le client et les articles, puis enregistrez.
3. Exportez la facture en PDF, Excel, CSV, JSON ou en facture électronique, ou imprimez-la.

Raccourcis
Ctrl+N	Nouvelle facture
Ctrl+S	Enregistrer la facture
Ctrl+I	Émettre la facture (la rend définitive)
Ctrl+P	Imprimer la facture
Ctrl+Z	Rétablir la dernière ligne retirée (hors d&apos;un champ de texte)
Ctrl+F	Historique des factures
Ctrl+Q	Quitter
F10 ou Alt	Ouvrir le menu
Alt+Bas	Ouvrir le calendrier d&apos;un champ de date
F1	Cette aide</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Numérotation</translation>
    </message>
    <message>
        <source>The final number an invoice receives when it is issued: {YYYY}, {YY}, {MM}, {DD} of its date and one counter {SEQ:n} of n digits, as in RE-{YYYY}-{SEQ:5}. The counter runs on without gaps while the text around it stays the same. The default keeps the number the draft has.</source>
        <translation>Le numéro définitif qu&apos;une facture reçoit à son émission : {YYYY}, {YY}, {MM}, {DD} de sa date et un compteur {SEQ:n} de n chiffres, comme dans RE-{YYYY}-{SEQ:5}. Le compteur se poursuit sans trou tant que le texte qui l&apos;entoure reste le même. Par défaut, la facture garde le numéro du brouillon.</translation>
    </message>
    <message>
        <source>Number pattern</source>
        <translation>Modèle de numéro</translation>
    </message>
    <message>
        <source>Save numbering</source>
        <translation>Enregistrer la numérotation</translation>
    </message>
    <message>
        <source>The numbering pattern was saved.</source>
        <translation>Le modèle de numérotation a été enregistré.</translation>
    </message>
    <message>
        <source>Password for the shared books</source>
        <translation>Mot de passe des livres partagés</translation>
    </message>
    <message>
        <source>

Password (kept only while the program runs):</source>
        <translation>

Mot de passe (conservé uniquement pendant l&apos;exécution du programme) :</translation>
    </message>
    <message>
        <source>Cannot load settings</source>
        <translation>Impossible de charger les paramètres</translation>
    </message>
    <message>
        <source>Business profile and invoice defaults</source>
        <translation>Profil de l&apos;entreprise et valeurs par défaut</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>TVA par défaut %</translation>
    </message>
    <message>
        <source>Default due days</source>
        <translation>Échéance par défaut (jours)</translation>
    </message>
    <message>
        <source>Currency symbol</source>
        <translation>Symbole monétaire</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Default payment terms</source>
        <translation>Conditions de paiement par défaut</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Retirer le logo</translation>
    </message>
    <message>
        <source>Printed on PDF and Excel invoices. The ZV logo remains separate as the software brand and signature.</source>
        <translation>Figure sur les factures PDF et Excel. Le logo ZV reste distinct, comme marque et signature du logiciel.</translation>
    </message>
    <message>
        <source>Data safety and folders</source>
        <translation>Sécurité des données et dossiers</translation>
    </message>
    <message>
        <source>Backups preserve the complete SQLite database, including invoices, customers, and settings.</source>
        <translation>Les sauvegardes conservent toute la base SQLite, factures, clients et paramètres compris.</translation>
    </message>
    <message>
        <source>Back up database</source>
        <translation>Sauvegarder la base</translation>
    </message>
    <message>
        <source>Restore database</source>
        <translation>Restaurer la base</translation>
    </message>
    <message>
        <source>Open data folder</source>
        <translation>Ouvrir le dossier des données</translation>
    </message>
    <message>
        <source>Open exports folder</source>
        <translation>Ouvrir le dossier des exports</translation>
    </message>
    <message>
        <source>Invalid settings</source>
        <translation>Paramètres invalides</translation>
    </message>
    <message>
        <source>Business profile, branding, and defaults were saved.</source>
        <translation>Le profil, l&apos;identité visuelle et les valeurs par défaut ont été enregistrés.</translation>
    </message>
    <message>
        <source>Choose default business logo</source>
        <translation>Choisir le logo par défaut de l&apos;entreprise</translation>
    </message>
    <message>
        <source>Back up invoice database</source>
        <translation>Sauvegarder la base des factures</translation>
    </message>
    <message>
        <source>SQLite database</source>
        <translation>Base de données SQLite</translation>
    </message>
    <message>
        <source>Backing up the database…</source>
        <translation>Sauvegarde de la base…</translation>
    </message>
    <message>
        <source>Backup complete</source>
        <translation>Sauvegarde terminée</translation>
    </message>
    <message>
        <source>Backup saved to:
</source>
        <translation>Sauvegarde enregistrée sous :
</translation>
    </message>
    <message>
        <source>Backup failed</source>
        <translation>Échec de la sauvegarde</translation>
    </message>
    <message>
        <source>Restore invoice database</source>
        <translation>Restaurer la base des factures</translation>
    </message>
    <message>
        <source>This will replace the current local database. Continue?</source>
        <translation>La base locale actuelle sera remplacée. Continuer ?</translation>
    </message>
    <message>
        <source>Restoring the database…</source>
        <translation>Restauration de la base…</translation>
    </message>
    <message>
        <source>Restore complete</source>
        <translation>Restauration terminée</translation>
    </message>
    <message>
        <source>The database was restored successfully.</source>
        <translation>La base a bien été restaurée.</translation>
    </message>
    <message>
        <source>Restore failed</source>
        <translation>Échec de la restauration</translation>
    </message>
    <message>
        <source>Cannot open folder</source>
        <translation>Impossible d&apos;ouvrir le dossier</translation>
    </message>
    <message>
        <source>The file manager could not be started for:
</source>
        <translation>Le gestionnaire de fichiers n&apos;a pas pu être lancé pour :
</translation>
    </message>
    <message>
        <source>E-invoicing</source>
        <translation>Facturation électronique</translation>
    </message>
    <message>
        <source>Used by e-invoices (XRechnung, Peppol, Factur-X). Each is checked when an e-invoice is made.</source>
        <translation>Utilisés par les factures électroniques (XRechnung, Peppol, Factur-X). Chacun est vérifié à la création d&apos;une facture électronique.</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numéro fiscal</translation>
    </message>
    <message>
        <source>with a VAT identifier, optional</source>
        <translation>facultatif avec un n° de TVA</translation>
    </message>
    <message>
        <source>EM (e-mail, not for Peppol) or 0088, 9930 …</source>
        <translation>EM (e-mail, pas pour Peppol) ou 0088, 9930 …</translation>
    </message>
    <message>
        <source>Contact name</source>
        <translation>Nom du contact</translation>
    </message>
    <message>
        <source>Contact phone</source>
        <translation>Téléphone du contact</translation>
    </message>
    <message>
        <source>Contact e-mail</source>
        <translation>E-mail du contact</translation>
    </message>
    <message>
        <source>Currency code</source>
        <translation>Code devise</translation>
    </message>
    <message>
        <source>ISO 4217, such as EUR</source>
        <translation>ISO 4217, par exemple EUR</translation>
    </message>
    <message>
        <source>Save e-invoicing settings</source>
        <translation>Enregistrer les paramètres de facturation électronique</translation>
    </message>
    <message>
        <source>The e-invoicing settings were saved.</source>
        <translation>Les paramètres de facturation électronique ont été enregistrés.</translation>
    </message>
    <message>
        <source>invoices.db in the folder &quot;Zelvio Tallyforge&quot;</source>
        <translation>invoices.db dans le dossier « Zelvio Tallyforge »</translation>
    </message>
    <message>
        <source>The shared books could not be opened.

Server: %1
Cause: %2</source>
        <translation>Les livres partagés n&apos;ont pas pu être ouverts.

Serveur : %1
Cause : %2</translation>
    </message>
    <message>
        <source>The invoice database could not be opened.

File: %1
Cause: %2

To put a backup in its place, run:
tallyforge-cli restore FILE</source>
        <translation>La base des factures n&apos;a pas pu être ouverte.

Fichier : %1
Cause : %2

Pour mettre une sauvegarde à sa place, exécutez :
tallyforge-cli restore FICHIER</translation>
    </message>
    <message>
        <source>Zelvio Tallyforge cannot start</source>
        <translation>Zelvio Tallyforge ne peut pas démarrer</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>+  New Invoice</source>
        <translation>+  Nouvelle facture</translation>
    </message>
    <message>
        <source>Invoice History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Books open for reading only</source>
        <translation>Livres ouverts en lecture seule</translation>
    </message>
    <message>
        <source>A Zelvio product</source>
        <translation>Un produit Zelvio</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Zelvio • Ready</source>
        <translation>Zelvio • Prêt</translation>
    </message>
    <message>
        <source>Zelvio • Business overview</source>
        <translation>Zelvio • Vue d&apos;ensemble</translation>
    </message>
    <message>
        <source>Shared books • %1</source>
        <translation>Livres partagés • %1</translation>
    </message>
    <message>
        <source>Search, edit, duplicate, export, or mark paid</source>
        <translation>Rechercher, modifier, dupliquer, exporter ou marquer payée</translation>
    </message>
    <message>
        <source>Business profile, branding, defaults, and backups</source>
        <translation>Profil, identité visuelle, valeurs par défaut et sauvegardes</translation>
    </message>
    <message>
        <source>Invoice Workspace</source>
        <translation>Espace de facturation</translation>
    </message>
    <message>
        <source>Ctrl+S to save • Zelvio</source>
        <translation>Ctrl+S pour enregistrer • Zelvio</translation>
    </message>
    <message>
        <source>Open failed</source>
        <translation>Échec de l&apos;ouverture</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>Save changes to this invoice?</source>
        <translation>Enregistrer les modifications de cette facture ?</translation>
    </message>
    <message>
        <source>Save changes to invoice %1?</source>
        <translation>Enregistrer les modifications de la facture %1 ?</translation>
    </message>
    <message>
        <source>Save changes to the settings?</source>
        <translation>Enregistrer les modifications des paramètres ?</translation>
    </message>
    <message>
        <source>Unsaved invoice</source>
        <translation>Facture non enregistrée</translation>
    </message>
    <message>
        <source>The invoice %1 was not saved when the desktop session ended.

Open it to go on with it? (No discards it.)</source>
        <translation>La facture %1 n&apos;était pas enregistrée à la fin de la session.

L&apos;ouvrir pour la poursuivre ? (« Non » l&apos;abandonne.)</translation>
    </message>
    <message>
        <source>without a number</source>
        <translation>sans numéro</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettre US</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>The language of the window&apos;s texts, amounts and dates. A change applies at the next start of the program.</source>
        <translation>La langue des textes, montants et dates de la fenêtre. Un changement s&apos;applique au prochain démarrage du programme.</translation>
    </message>
    <message>
        <source>Window language</source>
        <translation>Langue de la fenêtre</translation>
    </message>
    <message>
        <source>Type the server&apos;s URI first, such as postgresql://user@host:5432/books.</source>
        <translation>Saisissez d&apos;abord l&apos;URI du serveur, par exemple postgresql://user@host:5432/books.</translation>
    </message>
    <message>
        <source>A server&apos;s URI starts with postgresql://, such as postgresql://user@host:5432/books.</source>
        <translation>L&apos;URI d&apos;un serveur commence par postgresql://, par exemple postgresql://user@host:5432/books.</translation>
    </message>
    <message>
        <source>%1 must use YYYY-MM-DD.</source>
        <translation>%1 : utilisez le format AAAA-MM-JJ.</translation>
    </message>
    <message>
        <source>Every item row must have a description.</source>
        <translation>Chaque ligne doit avoir une désignation.</translation>
    </message>
    <message>
        <source>Item quantity must be greater than zero.</source>
        <translation>La quantité d&apos;une ligne doit être supérieure à zéro.</translation>
    </message>
    <message>
        <source>Business name is required.</source>
        <translation>La raison sociale est obligatoire.</translation>
    </message>
    <message>
        <source>Invoice number is required.</source>
        <translation>Le numéro de facture est obligatoire.</translation>
    </message>
    <message>
        <source>Customer name is required.</source>
        <translation>Le nom du client est obligatoire.</translation>
    </message>
    <message>
        <source>The selected logo file no longer exists.</source>
        <translation>Le fichier de logo choisi n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The selected file is not a supported image.</source>
        <translation>Le fichier choisi n&apos;est pas une image prise en charge.</translation>
    </message>
    <message>
        <source>Default due days must contain a valid number.</source>
        <translation>L&apos;échéance par défaut doit contenir un nombre valide.</translation>
    </message>
    <message>
        <source>Saved to:
</source>
        <translation>Enregistré sous :
</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>No program could be started for:
</source>
        <translation>Aucun programme n&apos;a pu être lancé pour :
</translation>
    </message>
    <message>
        <source>The folder could not be created or opened:
</source>
        <translation>Le dossier n&apos;a pas pu être créé ou ouvert :
</translation>
    </message>
    <message>
        <source>The file could not be written in the folder:
</source>
        <translation>Le fichier n&apos;a pas pu être écrit dans le dossier :
</translation>
    </message>
    <message>
        <source>No business logo selected</source>
        <translation>Aucun logo sélectionné</translation>
    </message>
    <message>
        <source>Issue invoice</source>
        <comment>button</comment>
        <translation>Émettre</translation>
    </message>
    <message>
        <source>Clear All</source>
        <comment>button</comment>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>Prix unitaire</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Tax rate</source>
        <translation>Taux de TVA</translation>
    </message>
    <message>
        <source>Default tax rate</source>
        <translation>TVA par défaut</translation>
    </message>
    <message>
        <source>%1 cannot be negative.</source>
        <translation>%1 : la valeur ne peut pas être négative.</translation>
    </message>
    <message>
        <source>%1 must contain a valid number.</source>
        <translation>%1 : saisissez un nombre valide.</translation>
    </message>
    <message>
        <source>Issue…</source>
        <translation>Émettre…</translation>
    </message>
    <message>
        <source>+ Discount or charge before tax</source>
        <translation>+ Remise ou majoration avant TVA</translation>
    </message>
    <message>
        <source>Discount before tax</source>
        <translation>Remise avant TVA</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Majoration</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>or %</source>
        <translation>ou %</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Empty: on the whole invoice, shared by its VAT rates</source>
        <translation>Vide : sur toute la facture, répartie entre ses taux de TVA</translation>
    </message>
    <message>
        <source>VAT %</source>
        <translation>TVA %</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>VAT rate</source>
        <translation>Taux de TVA</translation>
    </message>
    <message>
        <source>, entry </source>
        <translation>, entrée </translation>
    </message>
    <message>
        <source>Discount or charge</source>
        <translation>Remise ou majoration</translation>
    </message>
    <message>
        <source>Reason code</source>
        <translation>Code du motif</translation>
    </message>
    <message>
        <source>VAT category</source>
        <translation>Catégorie de TVA</translation>
    </message>
    <message>
        <source>VAT rate %</source>
        <translation>Taux de TVA %</translation>
    </message>
    <message>
        <source>Remove discount or charge</source>
        <translation>Retirer la remise ou la majoration</translation>
    </message>
    <message>
        <source>Payment code on invoices</source>
        <translation>Code de paiement sur les factures</translation>
    </message>
    <message>
        <source>A QR code that banking apps read, beside the totals of every invoice in euros with a balance, when an IBAN is set in the e-invoicing settings.</source>
        <translation>Un QR code lisible par les applications bancaires, à côté des totaux de chaque facture en euros ayant un solde, lorsqu&apos;un IBAN est saisi dans les paramètres de facturation électronique.</translation>
    </message>
    <message>
        <source>Issue invoices</source>
        <translation>Émettre les factures</translation>
    </message>
    <message>
        <source>No draft is selected: the selected invoices are issued already, and an issued invoice is not issued again.</source>
        <translation>Aucun brouillon n&apos;est sélectionné : les factures sélectionnées sont déjà émises, et une facture émise ne l&apos;est pas une seconde fois.</translation>
    </message>
    <message>
        <source>Issue %1? Each is checked and receives its final number from the numbering pattern. After that they can no longer be changed or deleted: a correction needs a credit note.</source>
        <translation>Émettre %1 ? Chacun est vérifié et reçoit son numéro définitif selon le modèle de numérotation. Ils ne pourront ensuite plus être modifiés ni supprimés : une correction nécessite un avoir.</translation>
    </message>
    <message>
        <source>selected draft</source>
        <translation>brouillon sélectionné</translation>
    </message>
    <message>
        <source>selected drafts</source>
        <translation>brouillons sélectionnés</translation>
    </message>
    <message>
        <source> %1 already issued will be skipped.</source>
        <translation> Déjà émises, donc ignorées : %1.</translation>
    </message>
    <message>
        <source>invoice</source>
        <translation>facture</translation>
    </message>
    <message>
        <source>invoices</source>
        <translation>factures</translation>
    </message>
    <message>
        <source>Issuing the selected drafts…</source>
        <translation>Émission des brouillons sélectionnés…</translation>
    </message>
    <message>
        <source>Issued %1 of %2.</source>
        <translation>%1 émis sur %2.</translation>
    </message>
    <message>
        <source>
• %1 as %2</source>
        <translation>
• %1 sous le numéro %2</translation>
    </message>
    <message>
        <source>

Not issued:</source>
        <translation>

Non émis :</translation>
    </message>
    <message>
        <source>

Cancelled: %1 not issued.</source>
        <translation>

Annulé : %1 pas été émis.</translation>
    </message>
    <message>
        <source>draft was</source>
        <translation>brouillon n&apos;a</translation>
    </message>
    <message>
        <source>drafts were</source>
        <translation>brouillons n&apos;ont</translation>
    </message>
    <message>
        <source>

Skipped, issued already:</source>
        <translation>

Ignorées, déjà émises :</translation>
    </message>
    <message>
        <source>Rates per line</source>
        <translation>Taux par ligne</translation>
    </message>
    <message>
        <source>VAT rate %, category, unit</source>
        <translation>Taux de TVA %, catégorie, unité</translation>
    </message>
    <message>
        <source>Discounts and charges before tax</source>
        <translation>Remises et majorations avant TVA</translation>
    </message>
    <message>
        <source>Some lines have a VAT rate, category or unit of their own, so the rate column stays on. Clear those lines&apos; fields to turn it off.</source>
        <translation>Certaines lignes ont leur propre taux de TVA, catégorie ou unité : la colonne des taux reste donc affichée. Videz les champs de ces lignes pour la masquer.</translation>
    </message>
    <message>
        <source>Apply the new rate of %1 % to the lines that had %2 %?</source>
        <translation>Appliquer le nouveau taux de %1 % aux lignes qui avaient %2 % ?</translation>
    </message>
    <message>
        <source>S standard, Z zero rated, E exempt, AE reverse charge, K intra-community, G export, O not subject to VAT</source>
        <translation>S taux normal, Z taux zéro, E exonéré, AE autoliquidation, K intracommunautaire, G exportation, O non soumis à la TVA</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Virement</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Espèces</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Direct debit</source>
        <translation>Prélèvement</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Paiements</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Record payment…</source>
        <translation>Enregistrer un paiement…</translation>
    </message>
    <message>
        <source>before the ledger</source>
        <translation>avant le registre des paiements</translation>
    </message>
    <message>
        <source>Save the invoice to record its payments.</source>
        <translation>Enregistrez la facture pour y enregistrer des paiements.</translation>
    </message>
    <message>
        <source>No payments recorded.</source>
        <translation>Aucun paiement enregistré.</translation>
    </message>
    <message>
        <source>The sum of the payments below.</source>
        <translation>La somme des paiements ci-dessous.</translation>
    </message>
    <message>
        <source>Save the invoice first: it has changes that are not saved yet.</source>
        <translation>Enregistrez d&apos;abord la facture : elle comporte des modifications non enregistrées.</translation>
    </message>
    <message>
        <source>Record payment</source>
        <translation>Enregistrer un paiement</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cannot record payment</source>
        <translation>Impossible d&apos;enregistrer le paiement</translation>
    </message>
    <message>
        <source>Remove payment</source>
        <translation>Retirer le paiement</translation>
    </message>
    <message>
        <source>Remove the payment of %1 of %2? Use this for a payment recorded by mistake; on an issued invoice the removal is recorded in the trail.</source>
        <translation>Retirer le paiement de %1 (%2) ? À utiliser pour un paiement enregistré par erreur ; sur une facture émise, le retrait est consigné dans le journal.</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>certaine</translation>
    </message>
    <message>
        <source>probable</source>
        <translation>probable</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Import bank statement</source>
        <translation>Importer un relevé bancaire</translation>
    </message>
    <message>
        <source>Bank statements (camt)</source>
        <translation>Relevés bancaires (camt)</translation>
    </message>
    <message>
        <source>The statement holds no credits.</source>
        <translation>Le relevé ne contient aucun crédit.</translation>
    </message>
    <message>
        <source>Tick the credits to record as payments. Certain matches are ticked.</source>
        <translation>Cochez les crédits à enregistrer comme paiements. Les correspondances certaines sont déjà cochées.</translation>
    </message>
    <message>
        <source>Proposals</source>
        <translation>Propositions</translation>
    </message>
    <message>
        <source>Payer</source>
        <translation>Payeur</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Facture</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Correspondance</translation>
    </message>
    <message>
        <source>recorded before</source>
        <translation>déjà enregistré</translation>
    </message>
    <message>
        <source>Record ticked</source>
        <translation>Enregistrer les lignes cochées</translation>
    </message>
    <message>
        <source>%1 payment recorded.</source>
        <translation>%1 paiement enregistré.</translation>
    </message>
    <message>
        <source>%1 payments recorded.</source>
        <translation>%1 paiements enregistrés.</translation>
    </message>
    <message>
        <source>Document language</source>
        <translation>Langue des documents</translation>
    </message>
    <message>
        <source>Credit note</source>
        <translation>Avoir</translation>
    </message>
    <message>
        <source>Corrects invoice %1 of %2</source>
        <translation>Corrige la facture %1 du %2</translation>
    </message>
    <message>
        <source>Credit note…</source>
        <translation>Avoir…</translation>
    </message>
    <message>
        <source>Correct this invoice with a credit note</source>
        <translation>Corriger cette facture par un avoir</translation>
    </message>
    <message>
        <source>Correct invoice %1 with a credit note:</source>
        <translation>Corriger la facture %1 par un avoir :</translation>
    </message>
    <message>
        <source>Cancel the whole invoice</source>
        <translation>Annuler toute la facture</translation>
    </message>
    <message>
        <source>Credit lines and quantities</source>
        <translation>Créditer des lignes et des quantités</translation>
    </message>
    <message>
        <source>%1. %2 (%3 left)</source>
        <translation>%1. %2 (reste %3)</translation>
    </message>
    <message>
        <source>Quantity to credit of line %1</source>
        <translation>Quantité à créditer de la ligne %1</translation>
    </message>
    <message>
        <source>Credit an amount per VAT group</source>
        <translation>Créditer un montant par groupe de TVA</translation>
    </message>
    <message>
        <source>Net amount to credit of VAT group %1</source>
        <translation>Montant HT à créditer du groupe de TVA %1</translation>
    </message>
    <message>
        <source>VAT %1 % (%2 net left)</source>
        <translation>TVA %1 % (reste %2 HT)</translation>
    </message>
    <message>
        <source>Make credit note</source>
        <translation>Créer l&apos;avoir</translation>
    </message>
    <message>
        <source>Type filter</source>
        <translation>Filtre par type</translation>
    </message>
    <message>
        <source>VAT %1 %</source>
        <translation>TVA %1 %</translation>
    </message>
    <message>
        <source>%1 on %2 · %3</source>
        <translation>%1 sur %2 · %3</translation>
    </message>
    <message>
        <source>Credit note pattern</source>
        <translation>Modèle d&apos;avoir</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>facultatif</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>%1 (credit note)</source>
        <translation>%1 (avoir)</translation>
    </message>
    <message>
        <source>Credit notes</source>
        <translation>Avoirs</translation>
    </message>
    <message>
        <source>Draft</source>
        <comment>status</comment>
        <translation>Brouillon</translation>
    </message>
    <message>
        <source>Unpaid</source>
        <comment>status</comment>
        <translation>Impayée</translation>
    </message>
    <message>
        <source>Partial</source>
        <comment>status</comment>
        <translation>Partielle</translation>
    </message>
    <message>
        <source>Paid</source>
        <comment>status</comment>
        <translation>Payée</translation>
    </message>
    <message>
        <source>Overdue</source>
        <comment>status</comment>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Void</source>
        <comment>status</comment>
        <translation>Annulée</translation>
    </message>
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
    <message>
        <source>Enter a quantity or an amount to credit, or choose to cancel the whole invoice.</source>
        <translation>Saisissez une quantité ou un montant à créditer, ou choisissez d&apos;annuler toute la facture.</translation>
    </message>
    <message>
        <source>Import bank statement…</source>
        <translation>Importer un relevé bancaire…</translation>
    </message>
    <message>
        <source>system</source>
        <comment>theme</comment>
        <translation>Système</translation>
    </message>
    <message>
        <source>light</source>
        <comment>theme</comment>
        <translation>Clair</translation>
    </message>
    <message>
        <source>dark</source>
        <comment>theme</comment>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Too large to add up</source>
        <translation>Trop grand pour être additionné</translation>
    </message>
</context>
</TS>
