// The dashboard page.
#include "app/dashboard_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/invoice_list_view.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/tallyforge.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/database.h"
#include "core/invoice_rules.h"

namespace tallyforge::app {
namespace {

// Reads the metrics, the settings and up to 8 recent invoices in one pass. Exceptions are passed
// on to the caller, which either shows them or ignores them. Without settings, both has_ flags
// stay false.
DashboardData read_dashboard() {
    DashboardData d;
    d.metrics = database::dashboard_metrics();
    const auto settings = database::load_settings();
    d.currency_symbol = currency_symbol_of(settings);
    d.recent = database::recent_invoices(8, true);
    d.has_business_name = settings && !settings->business_name.empty();
    d.has_logo = settings && !settings->logo_path.empty();
    return d;
}

QLabel* plain_label(const QString& text, QWidget* parent, int pixel_size, bool bold) {
    auto* label = new QLabel(text, parent);
    set_font(label, pixel_size, bold);
    return label;
}

// The four figure cards side by side, or two by two when the page is too narrow for four
// whole figures: a figure is never cut, and the page never grows past the window.
class FigureCards : public QWidget {
public:
    // SetNoConstraint keeps the grid from forcing the widget's minimum size. The minimum comes
    // from minimumSizeHint below instead.
    explicit FigureCards(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
        grid_->setContentsMargins(0, 0, 0, 18);
        grid_->setHorizontalSpacing(SPACING);
        grid_->setVerticalSpacing(SPACING);
        grid_->setSizeConstraint(QLayout::SetNoConstraint);
    }

    // Each add lays the cards out in as many columns as there are cards so far, so four adds end
    // with four columns. resizeEvent then picks 2 or 4.
    void add(QFrame* box) {
        boxes_.push_back(box);
        arrange(static_cast<int>(boxes_.size()));
    }

    // The minimum width is the two-column width, so the page can narrow down to two columns but no
    // further.
    QSize minimumSizeHint() const override { return {needed(2), QWidget::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Cards with minimum widths 150, 180, 160 and 170 need 660 + 3×14 = 702 pixels, so at a
        // width of 700 they are shown two by two.
        const int columns = width() >= needed(static_cast<int>(boxes_.size())) ? 4 : 2;
        if (columns != columns_) arrange(columns);
    }

private:
    static constexpr int SPACING = 14;

    // The width that `columns` columns of whole cards take.
    int needed(int columns) const {
        // Guards against zero columns: arrange and the modulo below would divide by it.
        if (columns <= 0) return 0;
        std::vector<int> widths(static_cast<std::size_t>(columns), 0);
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            // Each column is as wide as its widest card. With two columns and the widths above,
            // column 0 is max(150, 160) = 160 and column 1 is max(180, 170) = 180, which with
            // spacing gives 354.
            int& w = widths[i % static_cast<std::size_t>(columns)];
            w = std::max(w, boxes_[i]->minimumSizeHint().width());
        }
        int total = SPACING * (columns - 1);
        for (int w : widths) total += w;
        return total;
    }

    void arrange(int columns) {
        columns_ = columns;
        // The cards are taken out first so that each one is placed exactly once in the new
        // arrangement. removeWidget leaves their parent as it is.
        for (QFrame* box : boxes_) grid_->removeWidget(box);
        // Only the columns in use stretch, so unused columns out of the four take no width.
        for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const int n = static_cast<int>(i);
            grid_->addWidget(boxes_[i], n / columns, n % columns);
        }
        // Asks the parent layout to read the size hints again after the column count changes.
        updateGeometry();
    }

    QGridLayout* grid_;
    std::vector<QFrame*> boxes_;
    int columns_ = 0;
};

// The four figures in the order of the cards. An unreadable store shows a dash rather than
// figures that would look real.
std::array<QString, 4> figure_texts(const std::optional<DashboardData>& data) {
    // An em dash is shown for every figure when the store could not be read.
    const QString dash = QStringLiteral("\u2014");
    if (!data) return {dash, dash, dash, dash};
    const auto money = [&](double amount) {
        return window_money(data->currency_symbol, amount);
    };
    // The invoice count uses United States English digit grouping in an English window, so 12345
    // shows as "12,345"; otherwise it follows the window's locale.
    return {(english_window() ? QLocale(QLocale::English, QLocale::UnitedStates) : window_locale())
                .toString(static_cast<qlonglong>(data->metrics.invoice_count)),
            money(data->metrics.total_invoiced), money(data->metrics.total_received),
            money(data->metrics.outstanding)};
}

}  // namespace

// Rows of the page column: hero 0, first steps 1 (only for a readable store with no recent
// invoices), figures 2 and recent invoices 3. Row 4's stretch takes the height that is left, so
// the cards stay at the top.
DashboardPage::DashboardPage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("dashboard_page"));
    QGridLayout* column = scrolling_page(this);
    _build_hero(column);
    std::optional<DashboardData> data;
    try {
        data = read_dashboard();
    } catch (const std::exception& e) {
        // The box is parented to the window, and the page is still built, with dashes and an empty
        // list.
        window_.dialogs().error(&window_, Words::tr("Cannot load dashboard"),
                                QString::fromStdString(e.what()));
    }
    if (data && data->recent.empty()) _build_first_steps(column, *data);
    _build_metrics(column, data);
    _build_recent(column, data);
    column->setRowStretch(4, 1);
}

void DashboardPage::_build_first_steps(QGridLayout* column, const DashboardData& data) {
    QFrame* panel = nullptr;
    QGridLayout* grid = card_panel(this, "first_steps_card", &panel);
    grid->setColumnStretch(0, 1);
    auto* heading = plain_label(Words::tr("First steps"), panel, 18, true);
    title_colour(heading);
    add_padded(grid, heading, 0, 0, {18, 16, 18, 8}, Qt::AlignLeft, 2);

    struct Step {
        const char* text;
        const char* button;
        const char* name;
        bool done;
        const char* field;  // the settings control to focus; none: a new invoice
    };
    // The texts are marked with QT_TRANSLATE_NOOP in the "Words" context, so they are collected
    // for translation but only translated where Words::tr is called on them.
    const Step steps[] = {
        {QT_TRANSLATE_NOOP(
             "Words", "1. Enter your business profile: name, address, phone and tax defaults."),
         QT_TRANSLATE_NOOP("Words", "Business profile"), "first_step_profile",
         data.has_business_name, "settings_business_name"},
        {QT_TRANSLATE_NOOP("Words",
                           "2. Add your logo: it is printed on your PDF and Excel invoices."),
         QT_TRANSLATE_NOOP("Words", "Add logo"), "first_step_logo", data.has_logo, "choose_logo"},
        {QT_TRANSLATE_NOOP("Words", "3. Write your first invoice and save it."),
         QT_TRANSLATE_NOOP("Words", "Create first invoice"), "first_step_invoice", false, nullptr},
    };
    int row = 1;
    for (const Step& step : steps) {
        QString text = Words::tr(step.text);
        // A step whose profile field is already filled gets a translated "Done" mark after its
        // text.
        if (step.done) text += Words::tr("  \u2713 Done");
        auto* line = plain_label(text, panel, 13, false);
        line->setWordWrap(true);
        // The whole width beside the buttons, not the narrow one a wrapping label proposes.
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        label_colour(line);
        add_padded(grid, line, row, 0, {18, 4, 12, 4}, Qt::AlignVCenter);
        auto* go = new QPushButton(Words::tr(step.button), panel);
        go->setObjectName(QLatin1String(step.name));
        go->setMinimumSize(160, 32);
        go->setCursor(Qt::PointingHandCursor);
        // Row 3 is the last step, creating the first invoice. It gets the primary style and a
        // larger bottom padding that closes the card.
        if (row == 3) {
            primary_button(go);
        } else {
            secondary_button(go);
        }
        add_padded(grid, go, row, 1, {12, 4, 18, row == 3 ? 16 : 4}, Qt::AlignRight);
        // The step replaces this page; the handler touches nothing of it afterwards. Each
        // button goes where its step is done, with the control to use focused.
        Tallyforge* window = &window_;
        // field points into a string literal, so it stays valid after the steps array goes out of
        // scope.
        const char* field = step.field;
        connect(go, &QPushButton::clicked, window, [window, field] {
            if (!field) {
                window->new_invoice();
                return;
            }
            window->show_settings();
            // Looks up the settings control by object name once the settings are shown. If none is
            // found, nothing is focused.
            if (auto* target = window->findChild<QWidget*>(QLatin1String(field)))
                target->setFocus(Qt::OtherFocusReason);
        });
        ++row;
    }
    add_padded(column, panel, 1, 0, {0, 0, 0, 18});
}

void DashboardPage::_build_hero(QGridLayout* column) {
    auto* hero = new QFrame(this);
    hero->setObjectName(QStringLiteral("dashboard_hero"));
    // Two style sheets that differ only in the background colour, NAVY or NAVY_2.
    set_themed_style(hero,
                     QStringLiteral("QFrame#dashboard_hero { background: %1; border-radius: 18px; }")
                         .arg(QLatin1String(NAVY)),
                     QStringLiteral("QFrame#dashboard_hero { background: %1; border-radius: 18px; }")
                         .arg(QLatin1String(NAVY_2)));
    auto* grid = new QGridLayout(hero);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);

    auto* heading = plain_label(Words::tr("Professional invoices. Local control."), hero, 24, true);
    heading->setStyleSheet(QStringLiteral("color: white;"));
    add_padded(grid, heading, 0, 0, {24, 22, 24, 6}, Qt::AlignLeft);

    auto* line = plain_label(
        Words::tr("Create, organize, export, and back up invoices without depending on an "
                       "internet connection."),
        hero, 13, false);
    line->setStyleSheet(QStringLiteral("color: #C8D6E0;"));
    line->setWordWrap(true);
    add_padded(grid, line, 1, 0, {24, 0, 24, 22});

    auto* create = new QPushButton(Words::tr("Create Invoice"), hero);
    create->setObjectName(QStringLiteral("create_invoice"));
    create->setMinimumSize(140, 36);
    create->setCursor(Qt::PointingHandCursor);
    create->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; }"
                                         "QPushButton:hover { background: #D89A25; }")
                              .arg(QLatin1String(GOLD), QLatin1String(NAVY)));
    auto* button_box = new QVBoxLayout;
    button_box->setContentsMargins(24, 22, 24, 22);
    button_box->addWidget(create, 0, Qt::AlignCenter);
    grid->addLayout(button_box, 0, 1, 2, 1);  // spans both text rows
    // A new invoice replaces this page; the click handler touches nothing of it afterwards.
    Tallyforge* window = &window_;
    connect(create, &QPushButton::clicked, window, [window] { window->new_invoice(); });

    add_padded(column, hero, 0, 0, {0, 0, 0, 18});
}

void DashboardPage::_build_metrics(QGridLayout* column, const std::optional<DashboardData>& data) {
    auto* metrics = new FigureCards(this);
    metrics->setObjectName(QStringLiteral("dashboard_metrics"));

    struct Figure {
        const char* label;
        const char* name;
        const char* value_name;
        const char* note;
    };
    // The order here has to match figure_texts, because both are indexed together into
    // figure_values_.
    const std::array<Figure, 4> figures = {{
        {QT_TRANSLATE_NOOP("Words", "TOTAL INVOICES"), "invoice_count_card", "metric_invoice_count",
         QT_TRANSLATE_NOOP("Words", "Saved records")},
        {QT_TRANSLATE_NOOP("Words", "TOTAL INVOICED"), "total_invoiced_card",
         "metric_total_invoiced", QT_TRANSLATE_NOOP("Words", "Before payments")},
        {QT_TRANSLATE_NOOP("Words", "TOTAL RECEIVED"), "total_received_card",
         "metric_total_received", QT_TRANSLATE_NOOP("Words", "Payments recorded")},
        {QT_TRANSLATE_NOOP("Words", "OUTSTANDING"), "outstanding_card", "metric_outstanding",
         QT_TRANSLATE_NOOP("Words", "Remaining balance")},
    }};
    const std::array<QString, 4> values = figure_texts(data);
    for (int i = 0; i < static_cast<int>(figures.size()); ++i) {
        const Figure& f = figures[static_cast<std::size_t>(i)];
        QFrame* box = nullptr;
        QGridLayout* stack = card_panel(metrics, f.name, &box);

        auto* label = plain_label(Words::tr(f.label), box, 11, true);
        text_colour(label, {TEAL, TEAL});
        add_padded(stack, label, 0, 0, {18, 16, 18, 6}, Qt::AlignLeft);

        auto* value = plain_label(values[static_cast<std::size_t>(i)], box, 23, true);
        // The value label is kept so refresh_dashboard can change its text without rebuilding the
        // card.
        figure_values_[static_cast<std::size_t>(i)] = value;
        value->setObjectName(QString::fromLatin1(f.value_name));
        title_colour(value);
        add_padded(stack, value, 1, 0, {18, 0, 18, 0}, Qt::AlignLeft);

        auto* note = plain_label(Words::tr(f.note), box, 10, false);
        text_colour(note, {MUTED, "#9DB0BF"});
        add_padded(stack, note, 2, 0, {18, 4, 18, 16}, Qt::AlignLeft);

        // Adding the card rearranges the grid, so after the fourth add all four cards sit in one
        // row.
        metrics->add(box);
    }
    column->addWidget(metrics, 2, 0);
}

// data is taken non-const so the recent list can be moved into the model rather than copied.
void DashboardPage::_build_recent(QGridLayout* column, std::optional<DashboardData>& data) {
    QFrame* panel = nullptr;
    QGridLayout* grid = card_panel(this, "recent_card", &panel);
    grid->setColumnStretch(0, 1);

    auto* heading = plain_label(Words::tr("Recent invoices"), panel, 18, true);
    title_colour(heading);
    add_padded(grid, heading, 0, 0, {18, 16, 18, 16}, Qt::AlignLeft);

    auto* view_all = new QPushButton(Words::tr("View all"), panel);
    view_all->setObjectName(QStringLiteral("view_all"));
    view_all->setFixedWidth(90);
    view_all->setFixedHeight(30);
    view_all->setCursor(Qt::PointingHandCursor);
    // An outline in TEAL, a faint teal under the pointer.
    button_colours(view_all, {{"transparent", "transparent"},
                              {"#2800A6A6", "#2800A6A6"},
                              {TEAL, "#52D1D1"},
                              {TEAL, TEAL},
                              0});
    add_padded(grid, view_all, 0, 1, {18, 12, 18, 12});
    Tallyforge* window = &window_;
    connect(view_all, &QPushButton::clicked, window, [window] { window->show_history(); });

    recent_tree_ = new InvoiceListView(panel, 220);
    recent_tree_->setObjectName(QStringLiteral("recent_tree"));
    recent_tree_->setAccessibleName(Words::tr("Recent invoices"));
    // The height is fixed at the view's size hint, so the card keeps the same height however many
    // invoices it lists.
    recent_tree_->setFixedHeight(recent_tree_->sizeHint().height());
    // After the move, data->recent is left without its invoices. The page keeps no other use of
    // data.
    if (data) recent_tree_->invoice_model().set_invoices(std::move(data->recent), data->currency_symbol);
    add_padded(grid, recent_tree_, 1, 0, {16, 0, 16, 16}, {}, 2);
    connect(recent_tree_, &InvoiceListView::open_requested, this,
            [this] { _open_tree_invoice(*recent_tree_); });

    column->addWidget(panel, 3, 0);
}

// Reads the store again. On success it replaces the four figure texts and the recent list. On
// failure it returns without a box and leaves everything shown as it was.
void DashboardPage::refresh_dashboard() {
    std::optional<DashboardData> data;
    try {
        data = read_dashboard();
    } catch (const std::exception&) {
        return;  // nobody asked for this refresh: what is shown stays
    }
    const std::array<QString, 4> values = figure_texts(data);
    // _build_metrics filled all four labels, so every slot is set here.
    for (std::size_t i = 0; i < values.size(); ++i) figure_values_[i]->setText(values[i]);
    recent_tree_->reload_in_place([&] {
        // data always holds a value here, since a failed read has already returned.
        recent_tree_->invoice_model().set_invoices(std::move(data->recent), data->currency_symbol);
    });
}

void DashboardPage::_open_tree_invoice(InvoiceListView& tree) {
    // Opening replaces this page: nothing of it is used once load_invoice is called.
    if (const auto id = tree.first_selected_id()) window_.load_invoice(*id);
}

}  // namespace tallyforge::app
