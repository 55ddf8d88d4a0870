// The e-invoice as a UBL 2.1 Invoice (a CreditNote for a credit note), elements in the schema's
// order; the customization
// names XRechnung or Peppol BIS Billing 3.0.
#include "einvoice_credit.h"
#include "einvoice_xml.h"
#include "xml_writer.h"

namespace tallyforge::exporters {
namespace {

// Holds references to the XML writer and the document, so both must outlive it. Each method writes
// one UBL aggregate at the writer's current position, and ubl_invoice_xml calls them in sequence,
// so the order of those calls is the order of the elements in the output.
class UblWriter {
public:
    UblWriter(XmlWriter& xml, const EinvoiceDocument& doc) : xml_(xml), doc_(doc) {}

    // Every amount carries the document's currency as its currencyID attribute, and cents_text
    // turns the whole cents into the element's text.
    void amount(const char* name, std::int64_t cents) {
        xml_.element(name, cents_text(cents), {{"currencyID", doc_.currency}});
    }

    // Street, city and postcode go through optional_element, while the country goes through
    // element, so the Country aggregate is opened whatever the country value is. The same method
    // writes the party's PostalAddress and the delivery's Address.
    void address(const char* name, const std::string& street, const std::string& city,
                 const std::string& postcode, const std::string& country) {
        xml_.open(name);
        xml_.optional_element("cbc:StreetName", street);
        xml_.optional_element("cbc:CityName", city);
        xml_.optional_element("cbc:PostalZone", postcode);
        xml_.open("cac:Country");
        xml_.element("cbc:IdentificationCode", country);
        xml_.close();
        xml_.close();
    }

    // The seller calls this with the "VAT" and "FC" schemes and the buyer with "VAT" only. Each
    // call writes its own PartyTaxScheme.
    void tax_scheme(const std::string& company_id, const char* scheme) {
        xml_.open("cac:PartyTaxScheme");
        xml_.element("cbc:CompanyID", company_id);
        xml_.open("cac:TaxScheme");
        xml_.element("cbc:ID", scheme);
        xml_.close();
        xml_.close();
    }

    void legal_entity(const std::string& name) {
        xml_.open("cac:PartyLegalEntity");
        xml_.element("cbc:RegistrationName", name);
        xml_.close();
    }

    // The party's children go in this order: EndpointID, PartyIdentification, PostalAddress, tax
    // schemes, PartyLegalEntity, Contact. The registration name comes from the invoice's
    // business_name, not from the seller settings.
    void seller() {
        const EinvoiceSettings& s = doc_.seller;
        xml_.open("cac:AccountingSupplierParty");
        xml_.open("cac:Party");
        xml_.element("cbc:EndpointID", s.seller_endpoint, {{"schemeID", s.seller_endpoint_scheme}});
        if (doc_.seller_id_is_tax_number) {
            xml_.open("cac:PartyIdentification");
            xml_.element("cbc:ID", s.seller_tax_number);
            xml_.close();
        }
        address("cac:PostalAddress", s.seller_street, s.seller_city, s.seller_postcode,
                s.seller_country);
        if (doc_.seller_vat_id_written) tax_scheme(s.seller_vat_id, "VAT");
        // The tax number gets its own "FC" scheme whenever it is set, independent of the VAT id
        // flag, so a seller can carry both schemes. With seller_id_is_tax_number it also appears
        // above as the party identification.
        if (!s.seller_tax_number.empty()) tax_scheme(s.seller_tax_number, "FC");
        legal_entity(doc_.invoice.business_name);
        // The Contact aggregate is opened only when at least one of name, phone or email is set,
        // so no empty Contact is written.
        if (!s.seller_contact_name.empty() || !s.seller_contact_phone.empty() ||
            !s.seller_contact_email.empty()) {
            xml_.open("cac:Contact");
            xml_.optional_element("cbc:Name", s.seller_contact_name);
            xml_.optional_element("cbc:Telephone", s.seller_contact_phone);
            xml_.optional_element("cbc:ElectronicMail", s.seller_contact_email);
            xml_.close();
        }
        xml_.close();
        xml_.close();
    }

    // The buyer has no PartyIdentification or Contact. The legal name is the invoice's
    // customer_name.
    void buyer() {
        const EinvoiceDetails& b = doc_.buyer;
        xml_.open("cac:AccountingCustomerParty");
        xml_.open("cac:Party");
        xml_.element("cbc:EndpointID", b.buyer_endpoint, {{"schemeID", b.buyer_endpoint_scheme}});
        address("cac:PostalAddress", b.buyer_street, b.buyer_city, b.buyer_postcode,
                b.buyer_country);
        if (doc_.buyer_vat_id_written) tax_scheme(b.buyer_vat_id, "VAT");
        legal_entity(doc_.invoice.customer_name);
        xml_.close();
        xml_.close();
    }

    void period() {
        const EinvoiceDetails& b = doc_.buyer;
        // The period is skipped only when both dates are empty. With one date alone, the period
        // holds just that date.
        if (b.period_start.empty() && b.period_end.empty()) return;
        xml_.open("cac:InvoicePeriod");
        xml_.optional_element("cbc:StartDate", b.period_start);
        xml_.optional_element("cbc:EndDate", b.period_end);
        xml_.close();
    }

    // Attachments, each under its file name as the supporting document reference (BT-122).
    void attachments() {
        // The file name serves both as the reference's ID and as the attachment's filename
        // attribute. The base64 text is written as it is held.
        for (const EinvoiceFile& file : doc_.files) {
            xml_.open("cac:AdditionalDocumentReference");
            xml_.element("cbc:ID", file.file_name);
            xml_.optional_element("cbc:DocumentDescription", file.description);
            xml_.open("cac:Attachment");
            xml_.element("cbc:EmbeddedDocumentBinaryObject", file.base64,
                         {{"mimeCode", file.mime_type}, {"filename", file.file_name}});
            xml_.close();
            xml_.close();
        }
    }

    void delivery() {
        const EinvoiceDetails& b = doc_.buyer;
        // The delivery is written when there is a delivery date, when the goods go to the buyer,
        // or both. The delivery location reuses the buyer's postal address fields rather than
        // separate ones.
        if (b.delivery_date.empty() && !doc_.deliver_to_buyer) return;
        xml_.open("cac:Delivery");
        xml_.optional_element("cbc:ActualDeliveryDate", b.delivery_date);
        if (doc_.deliver_to_buyer) {
            xml_.open("cac:DeliveryLocation");
            address("cac:Address", b.buyer_street, b.buyer_city, b.buyer_postcode, b.buyer_country);
            xml_.close();
        }
        xml_.close();
    }

    void payment() {
        const EinvoiceSettings& s = doc_.seller;
        if (doc_.credit_transfer) {
            xml_.open("cac:PaymentMeans");
            // The code is "58" for an invoice in EUR and "30" for any other currency.
            xml_.element("cbc:PaymentMeansCode", doc_.currency == "EUR" ? "58" : "30");
            // For a document that corrects another, the due date is written here. The root skips
            // its own DueDate in that case.
            if (doc_.corrects) xml_.optional_element("cbc:PaymentDueDate", doc_.invoice.due_date);
            xml_.open("cac:PayeeFinancialAccount");
            xml_.element("cbc:ID", s.iban);
            if (!s.bic.empty()) {
                xml_.open("cac:FinancialInstitutionBranch");
                xml_.element("cbc:ID", s.bic);
                xml_.close();
            }
            xml_.close();
            xml_.close();
        }
        // The payment terms are written whether or not there is a credit transfer.
        if (!doc_.invoice.payment_terms.empty()) {
            xml_.open("cac:PaymentTerms");
            xml_.element("cbc:Note", doc_.invoice.payment_terms);
            xml_.close();
        }
    }

    // Writes both an allowance or charge's TaxCategory and a line's ClassifiedTaxCategory. An
    // empty rate_text leaves out the Percent element.
    void tax_category(const char* name, const std::string& category, const std::string& rate_text) {
        xml_.open(name);
        xml_.element("cbc:ID", category);
        xml_.optional_element("cbc:Percent", rate_text);
        xml_.open("cac:TaxScheme");
        xml_.element("cbc:ID", "VAT");
        xml_.close();
        xml_.close();
    }

    void totals() {
        xml_.open("cac:TaxTotal");
        amount("cbc:TaxAmount", doc_.tax_cents);
        tax_subtotals();
        xml_.close();

        xml_.open("cac:LegalMonetaryTotal");
        amount("cbc:LineExtensionAmount", doc_.line_total_cents);
        amount("cbc:TaxExclusiveAmount", doc_.tax_basis_cents);
        amount("cbc:TaxInclusiveAmount", doc_.grand_total_cents);
        // Both totals are written together once any allowance or charge exists. For example, with
        // one allowance of 1000 cents and no charge, ChargeTotalAmount is still written, with 0
        // cents.
        if (!doc_.allowances_charges.empty()) {
            amount("cbc:AllowanceTotalAmount", doc_.allowance_total_cents);
            amount("cbc:ChargeTotalAmount", doc_.charge_total_cents);
        }
        // The prepaid and payable amounts are written even when they are zero.
        amount("cbc:PrepaidAmount", doc_.paid_cents);
        amount("cbc:PayableAmount", doc_.due_cents);
        xml_.close();
    }

    // One VAT breakdown (BG-23) per group.
    void tax_subtotals() {
        // A TaxExemptionReason goes between Percent and TaxScheme here, which is why this method
        // does not reuse tax_category.
        for (const EinvoiceTaxGroup& group : doc_.tax_groups) {
            xml_.open("cac:TaxSubtotal");
            amount("cbc:TaxableAmount", group.taxable_cents);
            amount("cbc:TaxAmount", group.tax_cents);
            xml_.open("cac:TaxCategory");
            xml_.element("cbc:ID", group.category);
            xml_.optional_element("cbc:Percent", group.breakdown_rate_text);
            xml_.optional_element("cbc:TaxExemptionReason", group.exemption_reason);
            xml_.open("cac:TaxScheme");
            xml_.element("cbc:ID", "VAT");
            xml_.close();
            xml_.close();
            xml_.close();
        }
    }

    // The document level allowances (BG-20) and charges (BG-21).
    void allowances_charges() {
        for (const EinvoiceAllowanceCharge& entry : doc_.allowances_charges) {
            xml_.open("cac:AllowanceCharge");
            xml_.element("cbc:ChargeIndicator", entry.charge ? "true" : "false");
            xml_.optional_element("cbc:AllowanceChargeReasonCode", entry.reason_code);
            xml_.optional_element("cbc:AllowanceChargeReason", entry.reason);
            xml_.optional_element("cbc:MultiplierFactorNumeric", entry.percent_text);
            amount("cbc:Amount", entry.amount_cents);
            // base_cents is optional, so BaseAmount appears only when it holds a value, and a
            // value of 0 counts.
            if (entry.base_cents) amount("cbc:BaseAmount", *entry.base_cents);
            tax_category("cac:TaxCategory", entry.category, entry.rate_text);
            xml_.close();
        }
    }

    // The line and quantity element names come from ubl_names, so the same method serves both
    // Invoice and CreditNote. The number is the line's position, counted from 1 by the caller.
    void line(const EinvoiceLine& line, int number) {
        xml_.open(ubl_names(doc_).line);
        xml_.element("cbc:ID", std::to_string(number));
        // A note, when present, goes through receipt_note rather than being written as its raw
        // text.
        if (!line.note.empty()) xml_.element("cbc:Note", receipt_note(doc_, line));
        xml_.element(ubl_names(doc_).quantity, line.quantity_text, {{"unitCode", line.unit_code}});
        amount("cbc:LineExtensionAmount", line.net_cents);
        xml_.open("cac:Item");
        xml_.element("cbc:Name", line.name);
        tax_category("cac:ClassifiedTaxCategory", line.category, line.rate_text);
        xml_.close();
        xml_.open("cac:Price");
        xml_.element("cbc:PriceAmount", line.price_text, {{"currencyID", doc_.currency}});
        xml_.close();
        xml_.close();
    }

private:
    XmlWriter& xml_;
    const EinvoiceDocument& doc_;
};

}  // namespace

std::string ubl_invoice_xml(const EinvoiceDocument& doc) {
    std::string out;
    // Reserves room only. For 3 lines that is 4096 + 3 × 1024 = 7168 bytes, and the text still
    // grows past that if needed.
    out.reserve(4096 + 1024 * doc.lines.size());
    XmlWriter xml(out);
    const UblNames& names = ubl_names(doc);
    xml.open(names.root,
             {{"xmlns", names.root_namespace},
              {"xmlns:cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
              {"xmlns:cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"}});
    // Only the peppol_ubl kind gets the Peppol guideline. Every other kind gets XRechnung.
    xml.element("cbc:CustomizationID", doc.kind == EinvoiceKind::peppol_ubl ? PEPPOL_GUIDELINE
                                                                            : XRECHNUNG_GUIDELINE);
    xml.element("cbc:ProfileID", PEPPOL_PROCESS);
    xml.element("cbc:ID", doc.invoice.invoice_number);
    xml.element("cbc:IssueDate", doc.invoice.invoice_date);
    // A credit note has no DueDate of its own: its due date goes with the payment means.
    if (!doc.corrects) xml.optional_element("cbc:DueDate", doc.invoice.due_date);
    xml.element(names.type_code, document_type_code(doc));
    xml.optional_element("cbc:Note", doc.invoice.notes);
    xml.element("cbc:DocumentCurrencyCode", doc.currency);
    xml.optional_element("cbc:BuyerReference", doc.buyer.buyer_reference);
    // From here the calls follow the schema's order: InvoicePeriod, BillingReference, attachments,
    // seller, buyer, Delivery, payment, AllowanceCharge, tax and monetary totals, then the lines.
    // Moving a call moves its element out of that order.
    UblWriter ubl(xml, doc);
    ubl.period();
    write_ubl_billing_reference(xml, doc);
    ubl.attachments();
    ubl.seller();
    ubl.buyer();
    ubl.delivery();
    ubl.payment();
    ubl.allowances_charges();
    ubl.totals();
    int number = 0;
    for (const EinvoiceLine& line : doc.lines) ubl.line(line, ++number);
    // Each UblWriter method closes what it opens, so this close ends the root element.
    xml.close();
    return out;
}

}  // namespace tallyforge::exporters
