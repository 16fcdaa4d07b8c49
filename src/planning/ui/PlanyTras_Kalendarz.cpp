/*
 * Shows a month of route plans for one vehicle as six week grids of seven days, and lets the user
 * assign, copy and edit plans there. The state lives in the window's `Logika`: the grids read it
 * when they paint and pass mouse events to it, and `Odswiez` brings the controls back in line
 * after a change. Buttons and menu items go through `poOperacji`, which copies the option fields
 * into the logic, runs one operation and refreshes. In the other direction the logic calls hooks
 * set by the window when it needs a list choice or the plan editor.
 */
#include "planning/ui/PlanyTras_Kalendarz.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "planning/ui/PlanyTras_Def.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;

// One week of the calendar. `tydzien` counts from 1, as the logic does, while rows inside the grid
// count from 0; calls to the logic therefore pass `row + 1` for the day when painting.
TSiatkaTygodniaKal::TSiatkaTygodniaKal(TOPlanyTras_Kalendarz &okno, int tydzien, QWidget *parent)
    : QWidget(parent)
    , m_okno(okno)
    , m_tydzien(tydzien)
{
    setObjectName(QStringLiteral("dgT%1").arg(tydzien));
    // one pixel of grid line around and between the cells
    setFixedSize(kKolumna0 + kKolumna1 + 3, 7 * (kWysokoscWiersza + 1) + 1);
    // A click has to be able to give the grid the focus, since the dotted frame of the current
    // cell is painted only in the focused grid.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, so each `mouseMoveEvent` is
    // part of a drag.
    setMouseTracking(false);
}

// Rows lie one row height plus one line apart, after a first line at the top. With a row height of
// 30, for instance, row 2 would start at 1 + 2 * 31 = 63. Column 1 starts after two vertical lines
// and the first column.
QRect TSiatkaTygodniaKal::ProstokatKomorki(int kolumna, int wiersz) const
{
    const int top = 1 + wiersz * (kWysokoscWiersza + 1);
    if (kolumna == 0)
        return QRect(1, top, kKolumna0, kWysokoscWiersza);
    return QRect(2 + kKolumna0, top, kKolumna1, kWysokoscWiersza);
}

// The reverse of `ProstokatKomorki` for the vertical axis; the line below a row counts as part of
// that row. Gives -1 above the first row and below the seventh. The horizontal position is not
// looked at.
int TSiatkaTygodniaKal::WierszPod(QPoint p) const
{
    // Tested apart because integer division rounds towards zero: y = 0 would otherwise give row 0.
    // Negative values do occur, as a drag may leave the widget.
    if (p.y() < 1)
        return -1;
    const int row = (p.y() - 1) / (kWysokoscWiersza + 1);
    return row < 7 ? row : -1;
}

void TSiatkaTygodniaKal::paintEvent(QPaintEvent *)
{
    const TPlanyTras_KalendarzLogika &l = m_okno.Logika;
    QPainter p(this);
    // This fill is what shows as grid lines: the cells painted over it leave one-pixel gaps.
    p.fillRect(rect(), QColor(160, 160, 176));
    QFont f = font();
    p.setFont(f);
    const int textHeight = p.fontMetrics().height();
    for (int row = 0; row < 7; ++row) {
        const TTydzienKal *c = l.Komorka(m_tydzien, row + 1);
        // column 0: the day number and the short day name
        const QRect r0 = ProstokatKomorki(0, row);
        p.fillRect(r0, toQColor(TPlanyTras_KalendarzLogika::kTloDniaKolumny));
        p.setPen(row == 6 ? QColor(Qt::red) : QColor(Qt::black));
        // A cell with `Dzien` -1 gets no number but keeps its day name. Numbers are padded to two
        // digits, so 5 is drawn as 05.
        if (c->Dzien != -1)
            p.drawText(QRect(r0.left(), r0.top() + 7, 15, textHeight), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("%1").arg(c->Dzien, 2, 10, QLatin1Char('0')));
        p.drawText(QRect(r0.left() + 15, r0.top() + 7, r0.width() - 15, textHeight),
                   Qt::AlignLeft | Qt::AlignTop, fromCp1250(Robocze::NazwaDniaKrotka(row + 1)));

        // column 1: the plan, the coverage and the state box
        const QRect r1 = ProstokatKomorki(1, row);
        // The logic decides colours, hatching, text and state; the code below only turns the
        // description into pixels.
        const TPlanyTras_KalendarzLogika::TOpisKomorki o = l.OpisKomorki(m_tydzien, row + 1);
        p.fillRect(r1, toQColor(o.tlo));
        using K = TPlanyTras_KalendarzLogika::Kreskowanie;
        if (o.kreskowanie != K::Brak) {
            // Hatching other than `Calosc` leaves the bottom 15 pixels of the cell in its plain
            // background.
            const QRect h = o.kreskowanie == K::Calosc
                                    ? r1
                                    : QRect(r1.left(), r1.top(), r1.width(), r1.height() - 15);
            // The solid colour goes first because a pattern brush paints only its lines and lets
            // what is beneath show between them.
            p.fillRect(h, toQColor(o.tloKreskowania));
            p.fillRect(h, QBrush(Qt::black, Qt::DiagCrossPattern));
        }
        if (o.napis) {
            p.setPen(toQColor(o.kolorNapisu));
            // The width stops the name at `right() - 19`, just short of the state box, which
            // begins at `right() - 17`.
            p.drawText(QRect(r1.left() + 1, r1.top() + o.napisY, r1.width() - 20, textHeight),
                       Qt::AlignLeft | Qt::AlignTop, o.nazwa);
        }
        if (o.ramkaStanu) {
            const QRect box(QPoint(r1.right() - 17, r1.top() + 2),
                            QPoint(r1.right() - 2, r1.bottom() - 2));
            p.fillRect(box, toQColor(o.kolorStanu));
            p.setPen(Qt::black);
            p.save();
            // The text rectangle is 30 wide and reaches past the cell, so a longer code is cut at
            // the box edge. The save and restore around it keep the clip from hiding the rows
            // painted next.
            p.setClipRect(box);
            p.drawText(QRect(r1.right() - 16, r1.top() + 7, 30, textHeight),
                       Qt::AlignLeft | Qt::AlignTop, o.kodStanu);
            p.restore();
        }
        // the grid's current cell
        if (hasFocus() && l.WybranyTydzien == m_tydzien && l.WybranyDzien == row + 1) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // One pixel less each way, since `drawRect` with a thin pen draws its right and bottom
            // edges just outside the rectangle's size.
            p.drawRect(r1.adjusted(0, 0, -1, -1));
        }
    }
}

// Both buttons reach the logic, so a right click also reports the day under the pointer before its
// menu is used. The row may be -1. A true result calls for a refresh of the whole window;
// otherwise repainting this grid is enough, as the grid losing the focus repaints itself.
void TSiatkaTygodniaKal::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const bool all = m_okno.Logika.MyszWcisnieta(m_tydzien, WierszPod(event->position().toPoint()),
                                                 event->position().toPoint());
    setFocus(Qt::MouseFocusReason);
    if (all)
        m_okno.Odswiez();
    else
        update();
}

// Qt keeps sending a drag to the grid where it began, so `at` is in that grid's coordinates even
// when the pointer is over another week or outside. The window is refreshed only if the logic
// reports a change.
void TSiatkaTygodniaKal::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_okno.Logika.MyszRuch(at, WierszPod(at)))
        m_okno.Odswiez();
}

void TSiatkaTygodniaKal::mouseReleaseEvent(QMouseEvent *)
{
    m_okno.Logika.MyszPuszczona();
}

void TSiatkaTygodniaKal::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the double click stands in for the second press: no press follows it here
    if (event->button() != Qt::LeftButton)
        return;
    // No position is passed: the first press of the double click has already told the logic which
    // cell is meant.
    if (m_okno.Logika.PrzydzielPlan())
        m_okno.Odswiez();
}

void TSiatkaTygodniaKal::contextMenuEvent(QContextMenuEvent *event)
{
    // Ends any drag begun by the right press, because the open menu takes the mouse and the
    // release may not arrive here.
    m_okno.Logika.MyszPuszczona();
    // `popup` returns at once; the chosen item is handled by the connections made in the window's
    // constructor.
    m_okno.PopupMenu1->popup(event->globalPos());
}

namespace {

QToolButton *kalPrzyciskNarzedzi(const QString &text, QWidget *parent, const char *name,
                                 const QString &hint = QString())
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(false);
    return b;
}

QPushButton *kalPrzycisk(const QString &text, QWidget *parent, const char *name)
{
    QPushButton *b = dialogButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Creates the controls from top to bottom, then sets the hooks, connects the signals and
// refreshes. `Odswiez` touches the month title, all six grids, the vehicle field and `Panel1`, so
// it can run only once they exist.
TOPlanyTras_Kalendarz::TOPlanyTras_Kalendarz(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TOPlanyTras_Kalendarz"));
    setWindowTitle(QStringLiteral("Kalendarz planów tras"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this, 10, 8);
    QWidget *body = lay->parentWidget();

    auto *top = new QHBoxLayout();
    Label8 = new QLabel(QStringLiteral("Pojazd:"), body);
    ePojazdNazwa = new QLineEdit(body);
    ePojazdNazwa->setObjectName(QStringLiteral("ePojazdNazwa"));
    ePojazdNazwa->setReadOnly(true);
    ePojazdNazwa->setFixedWidth(240);
    ePojazdNazwa->setCursor(Qt::PointingHandCursor);
    ePojazdNazwa->setPlaceholderText(QStringLiteral("Wybierz pojazd"));
    // The field is read-only and serves as a second button for choosing a vehicle; `eventFilter`
    // catches the press on it.
    ePojazdNazwa->installEventFilter(this);
    XPSpeedButton1 = kalPrzyciskNarzedzi(QStringLiteral("..."), body, "XPSpeedButton1",
                                         QStringLiteral("Wybierz pojazd"));
    Button1 = kalPrzycisk(QStringLiteral("Utwórz nowy plan"), body, "Button1");
    Button2 = kalPrzycisk(QStringLiteral("Edycja planów"), body, "Button2");
    top->addWidget(Label8);
    top->addWidget(ePojazdNazwa);
    top->addWidget(XPSpeedButton1);
    top->addSpacing(20);
    top->addWidget(Button1);
    top->addWidget(Button2);
    top->addStretch(1);
    lay->addLayout(top);

    Panel1 = new QWidget(body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(6);
    auto *month = new QHBoxLayout();
    SpeedButton1 = kalPrzyciskNarzedzi(QStringLiteral("<"), Panel1, "SpeedButton1",
                                       QStringLiteral("Poprzedni miesiąc"));
    SpeedButton2 = kalPrzyciskNarzedzi(QStringLiteral(">"), Panel1, "SpeedButton2",
                                       QStringLiteral("Następny miesiąc"));
    for (QToolButton *b : {SpeedButton1, SpeedButton2})
        b->setFixedSize(28, 24);
    Label6 = new QLabel(Panel1);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setMinimumWidth(180);
    QFont bold = Label6->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label6->setFont(bold);
    month->addStretch(1);
    month->addWidget(SpeedButton1);
    month->addWidget(Label6);
    month->addWidget(SpeedButton2);
    month->addStretch(1);
    panel->addLayout(month);
    auto *weeks = new QGridLayout();
    weeks->setHorizontalSpacing(6);
    weeks->setVerticalSpacing(2);
    // Six weeks are the most a month can touch: 31 days starting on the last day of a week take 1
    // + 4 * 7 = 29 days in five weeks and 2 more in a sixth. Arrays count from 0, weeks and object
    // names from 1, so `dgT[0]` is week 1, named dgT1.
    for (int i = 0; i < 6; ++i) {
        lT[size_t(i)] = new QLabel(Panel1);
        lT[size_t(i)]->setObjectName(QStringLiteral("lT%1").arg(i + 1));
        dgT[size_t(i)] = new TSiatkaTygodniaKal(*this, i + 1, Panel1);
        weeks->addWidget(lT[size_t(i)], 0, i);
        weeks->addWidget(dgT[size_t(i)], 1, i);
    }
    panel->addLayout(weeks);
    lay->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    Pokatras1 = PopupMenu1->addAction(QStringLiteral("Pokaż plan"));
    Modyfikujttras1 = PopupMenu1->addAction(QStringLiteral("Modyfikuj ten plan"));
    PopupMenu1->addSeparator();
    Kopiuj1 = PopupMenu1->addAction(QStringLiteral("Kopiuj"));
    Wytnij1 = PopupMenu1->addAction(QStringLiteral("Wytnij"));
    Wklej1 = PopupMenu1->addAction(QStringLiteral("Wklej"));

    auto *bottom = new QHBoxLayout();
    Label1 = new QLabel(QStringLiteral("Ilość miesięcy:"), body);
    // The number stays text here and is handed to the logic as typed by `zOpcji`.
    eSynchroIlMies = new QLineEdit(QStringLiteral("3"), body);
    eSynchroIlMies->setObjectName(QStringLiteral("eSynchroIlMies"));
    eSynchroIlMies->setFixedWidth(40);
    eSynchroIlMies->setAlignment(Qt::AlignRight);
    cbSynchroALL = new QCheckBox(QStringLiteral("Wymuś synchronizację wszystkich"), body);
    cbSynchroALL->setObjectName(QStringLiteral("cbSynchroALL"));
    Button9 = kalPrzycisk(QStringLiteral("Eksport na serwer"), body, "Button9");
    Button10 = kalPrzycisk(QStringLiteral("Import z serwera"), body, "Button10");
    Button3 = kalPrzycisk(QStringLiteral("Zamknij"), body, "Button3");
    Button4 = kalPrzycisk(QStringLiteral("Anuluj"), body, "Button4");
    BitBtn5 = kalPrzyciskNarzedzi(QStringLiteral("?"), body, "BitBtn5", QStringLiteral("Pomoc"));
    BitBtn5->setFixedSize(26, 24);
    bottom->addWidget(Label1);
    bottom->addWidget(eSynchroIlMies);
    bottom->addSpacing(10);
    bottom->addWidget(cbSynchroALL);
    bottom->addSpacing(10);
    bottom->addWidget(Button9);
    bottom->addWidget(Button10);
    bottom->addStretch(1);
    bottom->addWidget(Button3);
    bottom->addWidget(Button4);
    bottom->addWidget(BitBtn5);
    lay->addLayout(bottom);

    ustawHaki();
    connect(XPSpeedButton1, &QToolButton::clicked, this, &TOPlanyTras_Kalendarz::WybierzPojazd);
    connect(Button1, &QPushButton::clicked, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::UtworzNowyPlan); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::EdycjaPlanow); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::PoprzedniMiesiac); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::NastepnyMiesiac); });
    connect(Pokatras1, &QAction::triggered, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::PokazPlan); });
    connect(Modyfikujttras1, &QAction::triggered, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::ModyfikujPlan); });
    connect(Kopiuj1, &QAction::triggered, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::Kopiuj); });
    connect(Wytnij1, &QAction::triggered, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::Wytnij); });
    connect(Wklej1, &QAction::triggered, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::Wklej); });
    connect(Button9, &QPushButton::clicked, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::EksportNaSerwer); });
    connect(Button10, &QPushButton::clicked, this,
            [this] { poOperacji(&TPlanyTras_KalendarzLogika::ImportZSerwera); });
    // Closing depends on the logic: when `Zamknij` returns false the window stays open and is
    // refreshed to show the state it was left in.
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (Logika.Zamknij())
            accept();
        else
            Odswiez();
    });
    // Leaves with a rejected result without calling the logic.
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QToolButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial15.pdf"));
    });
    Robocze::UstawGradientyFormy(this);
    Odswiez();
}

TOPlanyTras_Kalendarz::~TOPlanyTras_Kalendarz() = default;

// Gives the logic its ways to open dialogs, so that it needs no widgets of its own. The hooks
// capture `this`, which is sound because they are stored in `Logika`, a member of this window.
void TOPlanyTras_Kalendarz::ustawHaki()
{
    TPlanyTras_KalendarzLogika::THaki &h = Logika.Haki;
    h.wybierzZListy = [this](const QStringList &lines) {
        TOWyborZListy d(this);
        d.ListBox1->addItems(lines);
        d.exec();
        // A choice counts only with `Wynik` 1 and a current row; anything else returns -1, which
        // cannot be mistaken for a row, as rows start at 0.
        if (d.Wynik != 1 || !d.ListBox1->currentItem())
            return -1;
        return d.ListBox1->currentRow();
    };
    // Each call makes a new editor and returns when it is closed. `id` matters only for `Podglad`
    // and `Edycja`; the other two modes get their plan from the editor itself.
    h.edytor = [this](TPlanyTras_KalendarzLogika::TrybEdytora tryb, std::int32_t id) {
        using T = TPlanyTras_KalendarzLogika::TrybEdytora;
        TOPlanyTras_Def d(this);
        switch (tryb) {
        case T::NowyPlan:
            d.IdPlanu = d.NowyPlan();
            // 0 means that no plan was created, so the editor is not opened.
            if (d.IdPlanu == 0)
                return;
            break;
        case T::PierwszyPlan:
            d.IdPlanu = d.PierwszyPlan();
            break;
        case T::Podglad:
            d.IdPlanu = id;
            // Set before `exec`, so the editor is already read-only when it appears.
            d.TylkoPodglad = true;
            break;
        case T::Edycja:
            d.IdPlanu = id;
            break;
        }
        d.exec();
    };
}

// Copies the options into the logic, which does not see the controls. It has to run before an
// operation: with 6 typed over the initial 3, an export would otherwise still work with the
// earlier value.
void TOPlanyTras_Kalendarz::zOpcji()
{
    Logika.IloscMiesiecy = eSynchroIlMies->text();
    Logika.SynchroWszystkich = cbSynchroALL->isChecked();
}

// The common path of the buttons and menu items: options in, one operation, window refreshed. It
// takes a pointer to a logic method without arguments or result; operations whose result matters,
// such as `Zamknij`, are connected separately.
void TOPlanyTras_Kalendarz::poOperacji(void (TPlanyTras_KalendarzLogika::*operacja)())
{
    zOpcji();
    (Logika.*operacja)();
    Odswiez();
}

// Starts the logic's view afresh and shows it; `showEvent` calls it when the program shows the
// window.
void TOPlanyTras_Kalendarz::Przygotuj()
{
    Logika.Pokaz();
    Odswiez();
}

void TOPlanyTras_Kalendarz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not run `Przygotuj` again in the middle of work.
    if (!event->spontaneous())
        Przygotuj();
}

// Takes everything shown from the logic and changes nothing there, so it may be called at any time
// after construction. `update` only schedules a repaint, so several calls in a row lead to one
// painting.
void TOPlanyTras_Kalendarz::Odswiez()
{
    Label6->setText(Logika.TytulMiesiaca());
    for (int i = 0; i < 6; ++i) {
        lT[size_t(i)]->setText(Logika.WeekLabel(i + 1));
        dgT[size_t(i)]->update();
    }
    ePojazdNazwa->setText(Logika.NazwaPojazdu);
    // Disabling the panel also disables the month arrows and the grids inside it, which then get
    // no mouse events.
    Panel1->setEnabled(Logika.PanelWlaczony());
}

// Changes the vehicle, but first lets the logic save pending changes, which belong to the present
// one. If that returns false the choice is dropped and the vehicle stays.
void TOPlanyTras_Kalendarz::WybierzPojazd()
{
    zOpcji();
    if (!Logika.ZapiszJesliTrzeba()) {
        Odswiez();
        return;
    }
    if (!OWyborPojazdow2)
        return;
    // The helper receives the selection data and a function that runs the dialog. An id of 0 or
    // less leaves the vehicle as it was.
    const std::int32_t id
            = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    if (id > 0) {
        // Without the cache the vehicle is still passed on by its id, with `SN` 0 and an empty
        // name.
        const std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
        const QString name = OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
        Logika.WybranoPojazd(id, sn, name);
    }
    Odswiez();
}

bool TOPlanyTras_Kalendarz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazdNazwa && event->type() == QEvent::MouseButtonPress) {
        WybierzPojazd();
        // True stops the press here, so the line edit does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Registers a function that builds the calendar with the given owner as parent; the table folder
// is left to the constructor's default.
void velmo::registerRoutePlanCalendarWindow()
{
    registerCommandWindow(QStringLiteral("TOPlanyTras_Kalendarz"),
                          [](QWidget *owner) { return new TOPlanyTras_Kalendarz(owner); });
}
