// The e-invoice as a UN/CEFACT Cross Industry Invoice (D16B), elements in the schema's order.
#include "einvoice_credit.h"
#include "einvoice_xml.h"
#include "xml_writer.h"

namespace tallyforge::exporters {
namespace {

// Format code 102 declares the date text as year, month and day digits (CCYYMMDD), so whatever
// compact_date_text makes of the ISO date is written in that form; the wrapper element named by
// the caller encloses it.
void date_element(XmlWriter& xml, const char* name, const std::string& iso_date) {
    xml.open(name);
    xml.element("udt:DateTimeString", compact_date_text(iso_date), {{"format", "102"}});
    xml.close();
}

// Postcode, street and city go through optional_element, while the country always goes through
// element, so a CountryID is written even when the country text is empty.
void address(XmlWriter& xml, const std::string& postcode, const std::string& street,
             const std::string& city, const std::string& country) {
    xml.open("ram:PostalTradeAddress");
    xml.optional_element("ram:PostcodeCode", postcode);
    xml.optional_element("ram:LineOne", street);
    xml.optional_element("ram:CityName", city);
    xml.element("ram:CountryID", country);
    xml.close();
}

// An electronic address, which only a Factur-X invoice may go without.
void endpoint(XmlWriter& xml, const std::string& address, const std::string& scheme) {
    // Returning before anything is opened keeps an empty URIUniversalCommunication element out of
    // the output.
    if (address.empty()) return;
    xml.open("ram:URIUniversalCommunication");
    xml.element("ram:URIID", address, {{"schemeID", scheme}});
    xml.close();
}

void tax_registration(XmlWriter& xml, const std::string& id, const char* scheme) {
    xml.open("ram:SpecifiedTaxRegistration");
    xml.element("ram:ID", id, {{"schemeID", scheme}});
    xml.close();
}

// Children are written in a fixed order: ID, name, contact, address, electronic address, then the
// VAT and tax-number registrations.
void seller(XmlWriter& xml, const EinvoiceDocument& doc) {
    const EinvoiceSettings& s = doc.seller;
    xml.open("ram:SellerTradeParty");
    // The ID element holds the tax number only when the document says so; otherwise the party has
    // no ID.
    if (doc.seller_id_is_tax_number) xml.element("ram:ID", s.seller_tax_number);
    xml.element("ram:Name", doc.invoice.business_name);
    if (!s.seller_contact_name.empty() || !s.seller_contact_phone.empty() ||
        !s.seller_contact_email.empty()) {
        xml.open("ram:DefinedTradeContact");
        xml.optional_element("ram:PersonName", s.seller_contact_name);
        if (!s.seller_contact_phone.empty()) {
            xml.open("ram:TelephoneUniversalCommunication");
            xml.element("ram:CompleteNumber", s.seller_contact_phone);
            xml.close();
        }
        if (!s.seller_contact_email.empty()) {
            xml.open("ram:EmailURIUniversalCommunication");
            xml.element("ram:URIID", s.seller_contact_email);
            xml.close();
        }
        xml.close();
    }
    address(xml, s.seller_postcode, s.seller_street, s.seller_city, s.seller_country);
    endpoint(xml, s.seller_endpoint, s.seller_endpoint_scheme);
    if (doc.seller_vat_id_written) tax_registration(xml, s.seller_vat_id, "VA");
    // The tax number is registered under scheme FC whenever it is non-empty, independently of the
    // flag above, so it can appear both as the party ID and as a registration.
    if (!s.seller_tax_number.empty()) tax_registration(xml, s.seller_tax_number, "FC");
    xml.close();
}

// The buyer gets a name, address, electronic address and at most a VAT registration; it has no
// contact group and no FC registration.
void buyer(XmlWriter& xml, const EinvoiceDocument& doc) {
    const EinvoiceDetails& b = doc.buyer;
    xml.open("ram:BuyerTradeParty");
    xml.element("ram:Name", doc.invoice.customer_name);
    address(xml, b.buyer_postcode, b.buyer_street, b.buyer_city, b.buyer_country);
    endpoint(xml, b.buyer_endpoint, b.buyer_endpoint_scheme);
    if (doc.buyer_vat_id_written) tax_registration(xml, b.buyer_vat_id, "VA");
    xml.close();
}

// `number` is the caller's 1-based position of the line. The nested opens and closes below must
// stay paired, because each close ends the most recently opened element.
void line_item(XmlWriter& xml, const EinvoiceDocument& doc, const EinvoiceLine& line, int number) {
    xml.open("ram:IncludedSupplyChainTradeLineItem");
    xml.open("ram:AssociatedDocumentLineDocument");
    xml.element("ram:LineID", std::to_string(number));
    // line.note only decides whether a note is written; its content comes from receipt_note for
    // the document and line.
    if (!line.note.empty()) {
        xml.open("ram:IncludedNote");
        xml.element("ram:Content", receipt_note(doc, line));
        xml.close();
    }
    xml.close();
    xml.open("ram:SpecifiedTradeProduct");
    xml.element("ram:Name", line.name);
    xml.close();
    xml.open("ram:SpecifiedLineTradeAgreement");
    xml.open("ram:NetPriceProductTradePrice");
    xml.element("ram:ChargeAmount", line.price_text);
    xml.close();
    xml.close();
    xml.open("ram:SpecifiedLineTradeDelivery");
    xml.element("ram:BilledQuantity", line.quantity_text, {{"unitCode", line.unit_code}});
    xml.close();
    xml.open("ram:SpecifiedLineTradeSettlement");
    xml.open("ram:ApplicableTradeTax");
    xml.element("ram:TypeCode", "VAT");
    xml.element("ram:CategoryCode", line.category);
    // The rate is optional per line, so a category without a percentage is written with
    // CategoryCode alone.
    xml.optional_element("ram:RateApplicablePercent", line.rate_text);
    xml.close();
    xml.open("ram:SpecifiedTradeSettlementLineMonetarySummation");
    // The line total is the line's net amount in cents turned into decimal text by cents_text.
    xml.element("ram:LineTotalAmount", cents_text(line.net_cents));
    xml.close();
    xml.close();
    xml.close();
}

// One VAT breakdown (BG-23) per group.
void tax_breakdown(XmlWriter& xml, const EinvoiceDocument& doc) {
    // One ApplicableTradeTax is written per entry, in the order of doc.tax_groups; an empty list
    // writes none.
    for (const EinvoiceTaxGroup& group : doc.tax_groups) {
        xml.open("ram:ApplicableTradeTax");
        xml.element("ram:CalculatedAmount", cents_text(group.tax_cents));
        xml.element("ram:TypeCode", "VAT");
        xml.optional_element("ram:ExemptionReason", group.exemption_reason);
        xml.element("ram:BasisAmount", cents_text(group.taxable_cents));
        xml.element("ram:CategoryCode", group.category);
        xml.optional_element("ram:RateApplicablePercent", group.breakdown_rate_text);
        xml.close();
    }
}

// The document level allowances (BG-20) and charges (BG-21).
void allowances_charges(XmlWriter& xml, const EinvoiceDocument& doc) {
    for (const EinvoiceAllowanceCharge& entry : doc.allowances_charges) {
        xml.open("ram:SpecifiedTradeAllowanceCharge");
        xml.open("ram:ChargeIndicator");
        // The indicator is "true" for a charge and "false" for an allowance.
        xml.element("udt:Indicator", entry.charge ? "true" : "false");
        xml.close();
        xml.optional_element("ram:CalculationPercent", entry.percent_text);
        // base_cents is optional, so the basis amount is written only when it holds a value.
        if (entry.base_cents) xml.element("ram:BasisAmount", cents_text(*entry.base_cents));
        xml.element("ram:ActualAmount", cents_text(entry.amount_cents));
        xml.optional_element("ram:ReasonCode", entry.reason_code);
        xml.optional_element("ram:Reason", entry.reason);
        xml.open("ram:CategoryTradeTax");
        xml.element("ram:TypeCode", "VAT");
        xml.element("ram:CategoryCode", entry.category);
        xml.optional_element("ram:RateApplicablePercent", entry.rate_text);
        xml.close();
        xml.close();
    }
}

// The children follow the schema's sequence: currency, payment means, VAT breakdown, billing
// period, allowances and charges, payment terms, totals, then the invoice reference.
void settlement(XmlWriter& xml, const EinvoiceDocument& doc) {
    const EinvoiceSettings& s = doc.seller;
    xml.open("ram:ApplicableHeaderTradeSettlement");
    xml.element("ram:InvoiceCurrencyCode", doc.currency);
    if (doc.credit_transfer) {
        xml.open("ram:SpecifiedTradeSettlementPaymentMeans");
        // These are UNTDID 4461 payment means codes: 58 (SEPA credit transfer) is used for euro
        // invoices and 30 (credit transfer) for any other currency.
        xml.element("ram:TypeCode", doc.currency == "EUR" ? "58" : "30");
        xml.open("ram:PayeePartyCreditorFinancialAccount");
        xml.element("ram:IBANID", s.iban);
        xml.close();
        if (!s.bic.empty()) {
            xml.open("ram:PayeeSpecifiedCreditorFinancialInstitution");
            xml.element("ram:BICID", s.bic);
            xml.close();
        }
        xml.close();
    }
    tax_breakdown(xml, doc);
    const EinvoiceDetails& b = doc.buyer;
    // The period group is opened when either date is set, and each date inside it is written only
    // if present.
    if (!b.period_start.empty() || !b.period_end.empty()) {
        xml.open("ram:BillingSpecifiedPeriod");
        if (!b.period_start.empty()) date_element(xml, "ram:StartDateTime", b.period_start);
        if (!b.period_end.empty()) date_element(xml, "ram:EndDateTime", b.period_end);
        xml.close();
    }
    allowances_charges(xml, doc);
    // The terms group appears when there is a description or a due date; a due date alone gives a
    // group without a Description.
    if (!doc.invoice.payment_terms.empty() || !doc.invoice.due_date.empty()) {
        xml.open("ram:SpecifiedTradePaymentTerms");
        xml.optional_element("ram:Description", doc.invoice.payment_terms);
        if (!doc.invoice.due_date.empty())
            date_element(xml, "ram:DueDateDateTime", doc.invoice.due_date);
        xml.close();
    }
    xml.open("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    xml.element("ram:LineTotalAmount", cents_text(doc.line_total_cents));
    // Both totals are written together whenever the document has any allowance or charge, so one
    // of them can be "0.00" text from a zero sum.
    if (!doc.allowances_charges.empty()) {
        xml.element("ram:ChargeTotalAmount", cents_text(doc.charge_total_cents));
        xml.element("ram:AllowanceTotalAmount", cents_text(doc.allowance_total_cents));
    }
    xml.element("ram:TaxBasisTotalAmount", cents_text(doc.tax_basis_cents));
    // TaxTotalAmount is the only total given a currencyID attribute.
    xml.element("ram:TaxTotalAmount", cents_text(doc.tax_cents), {{"currencyID", doc.currency}});
    xml.element("ram:GrandTotalAmount", cents_text(doc.grand_total_cents));
    xml.element("ram:TotalPrepaidAmount", cents_text(doc.paid_cents));
    xml.element("ram:DuePayableAmount", cents_text(doc.due_cents));
    xml.close();
    // The invoice reference is written last inside the settlement, after the totals and before the
    // settlement element closes.
    write_cii_invoice_reference(xml, doc);
    xml.close();
}

}  // namespace

// The XML is written into `out` through the writer built on it. The reservation only sizes the
// first buffer: for three lines it is 4096 + 3 × 1024 = 7168 bytes, and the string still grows
// past that.
std::string cii_invoice_xml(const EinvoiceDocument& doc) {
    std::string out;
    out.reserve(4096 + 1024 * doc.lines.size());
    XmlWriter xml(out);
    xml.open("rsm:CrossIndustryInvoice",
             {{"xmlns:rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"},
              {"xmlns:ram",
               "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
              {"xmlns:qdt", "urn:un:unece:uncefact:data:standard:QualifiedDataType:100"},
              {"xmlns:udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"}});
    xml.open("rsm:ExchangedDocumentContext");
    // Only the XRechnung CII kind gets the business process parameter and the XRechnung guideline;
    // every other kind gets the EN 16931 guideline alone.
    if (doc.kind == EinvoiceKind::xrechnung_cii) {
        xml.open("ram:BusinessProcessSpecifiedDocumentContextParameter");
        xml.element("ram:ID", PEPPOL_PROCESS);
        xml.close();
    }
    xml.open("ram:GuidelineSpecifiedDocumentContextParameter");
    xml.element("ram:ID", doc.kind == EinvoiceKind::xrechnung_cii ? XRECHNUNG_GUIDELINE
                                                                   : EN16931_GUIDELINE);
    xml.close();
    xml.close();

    xml.open("rsm:ExchangedDocument");
    xml.element("ram:ID", doc.invoice.invoice_number);
    xml.element("ram:TypeCode", document_type_code(doc));
    date_element(xml, "ram:IssueDateTime", doc.invoice.invoice_date);
    if (!doc.invoice.notes.empty()) {
        xml.open("ram:IncludedNote");
        xml.element("ram:Content", doc.invoice.notes);
        xml.close();
    }
    xml.close();

    xml.open("rsm:SupplyChainTradeTransaction");
    int number = 0;
    for (const EinvoiceLine& line : doc.lines) line_item(xml, doc, line, ++number);
    // The agreement holds the buyer reference, seller, buyer and attachments in that order, and it
    // must come after all line items.
    xml.open("ram:ApplicableHeaderTradeAgreement");
    xml.optional_element("ram:BuyerReference", doc.buyer.buyer_reference);
    seller(xml, doc);
    buyer(xml, doc);
    for (const EinvoiceFile& file : doc.files) {
        // 916: a supporting document, under its file name.
        xml.open("ram:AdditionalReferencedDocument");
        // The file name serves both as the document's identifier and as the filename attribute of
        // the inline base64 content.
        xml.element("ram:IssuerAssignedID", file.file_name);
        xml.element("ram:TypeCode", "916");
        xml.optional_element("ram:Name", file.description);
        xml.element("ram:AttachmentBinaryObject", file.base64,
                    {{"mimeCode", file.mime_type}, {"filename", file.file_name}});
        xml.close();
    }
    xml.close();
    xml.open("ram:ApplicableHeaderTradeDelivery");
    // The ship-to party reuses the buyer's address fields without a name when delivery goes to the
    // buyer.
    if (doc.deliver_to_buyer) {
        const EinvoiceDetails& b = doc.buyer;
        xml.open("ram:ShipToTradeParty");
        address(xml, b.buyer_postcode, b.buyer_street, b.buyer_city, b.buyer_country);
        xml.close();
    }
    if (!doc.buyer.delivery_date.empty()) {
        xml.open("ram:ActualDeliverySupplyChainEvent");
        date_element(xml, "ram:OccurrenceDateTime", doc.buyer.delivery_date);
        xml.close();
    }
    xml.close();
    settlement(xml, doc);
    // These two closes end the trade transaction and then the root element, matching the opens at
    // 271 and 242.
    xml.close();
    xml.close();
    return out;
}

}  // namespace tallyforge::exporters
