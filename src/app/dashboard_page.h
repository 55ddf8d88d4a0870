// The dashboard: the start page with the "Create Invoice" hero block, the four business
// figures and the most recently changed invoices.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

class QGridLayout;
class QLabel;

namespace tallyforge::app {

class InvoiceListView;
class Tallyforge;

// What the page shows, read from the store in one go when the page is built.
struct DashboardData {
    DashboardMetrics metrics;
    std::string currency_symbol = "$";
    std::vector<InvoiceSummary> recent;
    // For the first steps of empty books: what the profile holds already.
    bool has_business_name = false;
    bool has_logo = false;
};

class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(Tallyforge& window, QWidget* parent = nullptr);

    // Reads the figures and the recent invoices again, for a change made elsewhere: the
    // list keeps its selection and scroll position, and a store that cannot be read leaves
    // the page as it was, without a box.
    void refresh_dashboard();

    // Opens the first selected invoice of `tree` in the workspace; nothing when none is.
    void _open_tree_invoice(InvoiceListView& tree);

    InvoiceListView* recent_tree() const { return recent_tree_; }

private:
    void _build_hero(QGridLayout* column);
    // Books without any invoice: what to do first, with buttons that go there.
    void _build_first_steps(QGridLayout* column, const DashboardData& data);
    // Without data (an unreadable store) the figures show a dash and the list stays empty.
    void _build_metrics(QGridLayout* column, const std::optional<DashboardData>& data);
    void _build_recent(QGridLayout* column, std::optional<DashboardData>& data);

    Tallyforge& window_;
    InvoiceListView* recent_tree_ = nullptr;
    std::array<QLabel*, 4> figure_values_{};  // the four figures' value labels
};

}  // namespace tallyforge::app
