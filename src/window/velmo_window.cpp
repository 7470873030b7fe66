#include "window/velmo_window.h"

#include "account/week_totals.h"
#include "clock/second_ticker.h"
#include "hints/hint_texts.h"
#include "hints/key_filter.h"
#include "hints/mouse_move_hook.h"
#include "hints/start_time_fill.h"
#include "model/click_label.h"
#include "model/pictures.h"
#include "model/twips.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "runtime/conversions.h"
#include "runtime/failure.h"
#include "runtime/message_boxes.h"
#include "settings/settings_store.h"
#include "uptime/computer_time.h"
#include "window/screen_fit.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

namespace {

const QString section = QStringLiteral("Optionen");

// The eleven stored entries in the order they are read and written.
struct StoredEntry {
    QString key_as_read;
    QString key_as_written;
    QString default_text;
    QWidget* control;
};

QList<StoredEntry> stored_entries(const Controls& c) {
    QList<StoredEntry> entries{
        {QStringLiteral("pause_min"), QStringLiteral("Pause_min"), QStringLiteral("49"),
         c.pause_min},
        {QStringLiteral("Kalmor"), QStringLiteral("Kalmor"), QStringLiteral("7"), c.Kalmor},
        {QStringLiteral("kommt_h"), QStringLiteral("kommt_h"), QStringLiteral("7"), c.kommt_h},
        {QStringLiteral("kommt_min"), QStringLiteral("kommt_min"), QStringLiteral("7"),
         c.kommt_min},
        {QStringLiteral("geht_h"), QStringLiteral("geht_h"), QStringLiteral("7"), c.geht_h},
        {QStringLiteral("geht_min"), QStringLiteral("geht_min"), QStringLiteral("7"), c.geht_min},
    };
    for (int i = 0; i < 5; ++i) {
        const QString key = QStringLiteral("txt_woche(%1)").arg(i);
        entries.append({key, key, QStringLiteral("1"), c.txt_woche[i]});
    }
    return entries;
}

// The text of a text box, or of a combo box's edit field.
QString entry_text(const QWidget* control) {
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    return static_cast<const QLineEdit*>(control)->text();
}

void set_entry_text(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QComboBox*>(control))
        box->setEditText(text);
    else
        show_text(static_cast<QLineEdit*>(control), text);
}

} // namespace

VelmoWindow::VelmoWindow(Platform& platform, SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , platform_(platform)
    , store_(store)
    , c_(build_controls(this))
    , account_(c_)
    , clock_(c_, *this, platform_, vars_) {
    setObjectName(QStringLiteral("Velmo"));
    setWindowTitle(QStringLiteral("Velmo"));
    setWindowIcon(QIcon(QPixmap::fromImage(icon_image())));
    setFixedSize(to_pixels(6132), to_pixels(4488));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);

    wire_account();
    wire_clock();
    wire_hints();
    load();

    Zeitgeber = new SecondTicker(platform_, this);
    Zeitgeber->setObjectName(QStringLiteral("Zeitgeber"));
    connect(Zeitgeber, &SecondTicker::tick, this, &VelmoWindow::tick);
    Zeitgeber->start();
    c_.kommt_h->setFocus();
}

VelmoWindow::~VelmoWindow() = default;

// Start-up: today, the start time, the stored entries, the computations, today's row and the
// fit to the screen. A stored text that is no number stops the computation it meets and is
// reported once the window is seen; today's row is still marked and the window still fitted,
// so that a later "calc" cannot write into the wrong day.
void VelmoWindow::load() {
    const QDateTime now = platform_.now();
    const QString weekday = weekday_name(now.date());
    c_.lbl_startzeit->setText(time_text(now.time()));
    vars_.alarm_count = 0;
    restore_entries();
    guarded([this] {
        account_.CALC();
        account_.Addi();
    });
    mark_today(weekday);
    keep_on_screen();
}

void VelmoWindow::restore_entries() {
    for (const StoredEntry& entry : stored_entries(c_))
        set_entry_text(entry.control,
                       store_.read_setting(section, entry.key_as_read, entry.default_text));
}

void VelmoWindow::mark_today(const QString& weekday) {
    for (int i = 0; i < 5; ++i) {
        set_back_colour(c_.Woche[i],
                        c_.Woche[i]->text() == weekday ? colours::today : colours::button_face);
        guarded([&] { account_.colour_balance(c_.txt_woche[i], hours_field(i)); });
    }
}

void VelmoWindow::keep_on_screen() {
    const QSize screen = platform_.screen_size();
    const QPointF place(left(), top());
    const QPointF fitted =
        fitted_on_screen(QSizeF(to_twips(screen.width()), to_twips(screen.height())),
                         QSizeF(outer_width(), outer_height()), place);
    if (fitted != place)
        move_to(float(fitted.x()), float(fitted.y()));
}

bool VelmoWindow::save_entries(bool tell_user) {
    for (const StoredEntry& entry : stored_entries(c_))
        store_.write_setting(section, entry.key_as_written, entry_text(entry.control));
    const std::optional<QString> failure = store_.commit();
    if (!failure)
        return true;
    if (tell_user)
        show_save_failure(this, *failure);
    else
        qWarning("%s", qUtf8Printable(*failure));
    return false;
}

void VelmoWindow::save_for_the_end(bool tell_user) {
    if (saved_on_close_)
        return;
    saved_on_close_ = true;
    save_entries(tell_user);
}

void VelmoWindow::closeEvent(QCloseEvent* event) {
    save_for_the_end(isVisible());
    event->accept();
    emit closed();
}

void VelmoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!pending_failure_.isEmpty())
        QTimer::singleShot(0, this, &VelmoWindow::show_pending_failure);
}

void VelmoWindow::tick() {
    guarded([this] { clock_.tick(); });
}

void VelmoWindow::wire_account() {
    connect(c_.cmd_calc, &QPushButton::clicked, this,
            [this] { guarded([this] { account_.calc_clicked(); }); });
    connect(c_.cmd_addi, &QPushButton::clicked, this,
            [this] { guarded([this] { account_.addi_clicked(); }); });
    connect(c_.lblDel, &ClickLabel::clicked, this, &VelmoWindow::delete_clicked);
}

void VelmoWindow::delete_clicked() {
    if (confirm_delete_all(this))
        account_.clear_week();
}

void VelmoWindow::wire_clock() {
    connect(c_.imgClock, &ClickLabel::clicked, this, [this] { clock_.clock_clicked(); });
}

void VelmoWindow::wire_hints() {
    auto hint = [this](QWidget* control) {
        const QString text = hint_for(control->objectName()).value_or(QString());
        on_mouse_move(control, [this, text] { c_.Erklaer->setText(text); });
    };
    for (QWidget* control : {static_cast<QWidget*>(c_.cmd_calc), static_cast<QWidget*>(c_.Label1),
                             static_cast<QWidget*>(c_.Label2), static_cast<QWidget*>(c_.lblDel),
                             static_cast<QWidget*>(c_.imgClock)})
        hint(control);
    on_mouse_move(c_.Frame3, [this] { c_.Erklaer->setText(QString()); });
    on_mouse_move(this, [this] { ComputerZeit(); });
    on_mouse_move(c_.Erklaer, [this] { ComputerZeit(); });
    connect(c_.Erklaer, &ClickLabel::clicked, this, &VelmoWindow::show_uptime_message);

    // Every other control keeps the pointer to itself, so it leaves `Erklaer` as it is.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->testAttribute(Qt::WA_NoMousePropagation))
            stop_mouse_move_propagation(control);
    }

    auto* filter = new TimeKeyFilter(this);
    // Typed keys reach the box first, which hands them to its edit field; both are watched.
    for (QComboBox* box : {c_.kommt_h, c_.kommt_min, c_.geht_h, c_.geht_min}) {
        box->installEventFilter(filter);
        box->lineEdit()->installEventFilter(filter);
    }

    auto fill = [this](QComboBox* hour, QComboBox* minute) {
        const ClockFields start = start_time_fields(c_.lbl_startzeit->text());
        hour->setEditText(start.hour);
        minute->setEditText(start.minute);
    };
    connect(c_.Label1, &ClickLabel::clicked, this,
            [this, fill] { fill(c_.kommt_h, c_.kommt_min); });
    connect(c_.Label2, &ClickLabel::clicked, this, [this, fill] { fill(c_.geht_h, c_.geht_min); });
}

void VelmoWindow::ComputerZeit() {
    guarded([this] {
        const UptimeReading reading = computer_time(platform_.uptime_ms(), platform_.now());
        vars_.uptime_ms = reading.uptime_ms;
        vars_.uptime_h = reading.uptime_h;
        vars_.uptime_min = reading.uptime_min;
        c_.Erklaer->setText(reading.uptime_line);
        c_.lblInfo2->setText(reading.switch_on_line);
    });
}

void VelmoWindow::show_uptime_message() {
    show_information(this, uptime_message(vars_.uptime_h, vars_.uptime_min),
                     uptime_message_title());
}

template <typename Step> bool VelmoWindow::guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const Failure& failure) {
        report(failure);
        return false;
    }
}

void VelmoWindow::report(const Failure& failure) {
    // Before the window is seen, the message waits for it; later ones replace an open one.
    if (!isVisible()) {
        if (pending_failure_.isEmpty())
            pending_failure_ = failure.user_message();
        return;
    }
    if (!failure_box_)
        failure_box_ = open_failure_box(this);
    failure_box_->setText(failure.user_message());
    failure_box_->open();
}

void VelmoWindow::show_pending_failure() {
    if (pending_failure_.isEmpty())
        return;
    if (!failure_box_)
        failure_box_ = open_failure_box(this);
    failure_box_->setText(pending_failure_);
    pending_failure_.clear();
    failure_box_->open();
}

float VelmoWindow::left() const {
    return placed_ && pos() == placed_at_ ? left_twips_ : to_twips(pos().x());
}

float VelmoWindow::top() const {
    return placed_ && pos() == placed_at_ ? top_twips_ : to_twips(pos().y());
}

void VelmoWindow::set_left(float twips) {
    move_to(twips, top());
}

void VelmoWindow::set_top(float twips) {
    move_to(left(), twips);
}

void VelmoWindow::move_to(float left, float top) {
    left_twips_ = left;
    top_twips_ = top;
    apply_position();
}

void VelmoWindow::apply_position() {
    move(to_pixels(left_twips_), to_pixels(top_twips_));
    placed_at_ = pos();
    placed_ = true;
    flush_window_system();
}

float VelmoWindow::outer_width() const {
    return to_twips(frameGeometry().width());
}

float VelmoWindow::outer_height() const {
    return to_twips(frameGeometry().height());
}

void VelmoWindow::make_visible() {
    show();
}

void VelmoWindow::show_in_front() {
    show();
    raise();
    activateWindow();
}

void VelmoWindow::make_invisible() {
    hide();
}
