/*
 * Shows the daily orders of one week as seven columns of slots and lists, and carries out the
 * commands on them. Records live in m_tabela; PrzygotujRok gives them to m_logika, which sorts
 * them into the days of a year, and OdswiezTydzien and OdswiezDzien put the result on the widgets.
 * Slots and days hold plain pointers to the table's records, so a change of the table has to be
 * followed by PrzygotujRok and then OdswiezTydzien. Mouse, wheel and menu all act on the pair
 * WybranaKolumna and WybranySlot, counted from 1. m_zajety is set around server calls and makes
 * most commands return at once.
 */
#include "planning/ui/Zlec24_KalTydz.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "planning/ui/Zlec24_DefCykl.h"
#include "planning/ui/Zlec24_EdOpcje.h"
#include "planning/ui/Zlec24_EdZlec.h"
#include "planning/ui/Zlec24_Synchro.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstring>

extern TOWyborPojazdow2 *OWyborPojazdow2;

using velmo::kolorRGB;
using velmo::toQColor;

namespace {

// The size is in pixels, not points, because the texts go into rectangles laid out in fixed
// pixels.
QFont czcionka(int piksele, bool pogrubiona)
{
    QFont f;
    f.setPixelSize(piksele);
    f.setBold(pogrubiona);
    return f;
}

// Given to m_logika as its source of vehicle names. Without the name cache, serial 7 becomes
// "Brak:7".
QString nazwaPojazdu(std::int32_t sn)
{
    return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QStringLiteral("Brak:%1").arg(sn);
}

} // namespace

// --- header -----------------------------------------------------------------------------------

TZlec24Naglowek::TZlec24Naglowek(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through to the column below, so the header never takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TZlec24Naglowek::Ustaw(const QString &tekst, TZlec24KalTydz::TKolory kolory,
                            velmo::TColor kolorTekstu)
{
    m_tekst = tekst;
    m_kolory = kolory;
    m_kolorTekstu = kolorTekstu;
    update();
}

void TZlec24Naglowek::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // an arrow pointing right: the gradient inside the outline
    const qreal w = width(), h = height(), tip = h / 2;
    // The point takes half the height: at 231 x 26 the upper edge ends at x = 218 and the tip is
    // at (231, 13).
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w - tip, 0);
    path.lineTo(w, h / 2);
    path.lineTo(w - tip, h);
    path.lineTo(0, h);
    path.closeSubpath();
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, toQColor(m_kolory.Od));
    g.setColorAt(1, toQColor(m_kolory.Do));
    p.fillPath(path, g);
    // A header without text is still drawn as an empty arrow.
    if (m_tekst.isEmpty())
        return;
    p.setFont(czcionka(13, true));
    p.setPen(toQColor(m_kolorTekstu));
    // the label sits at (20, 10) of the column, the header at (5, 5)
    p.drawText(QRect(15, 0, width() - 15 - int(tip), height()), Qt::AlignVCenter | Qt::AlignLeft,
               m_tekst);
}

// --- slot ------------------------------------------------------------------------------------

TZlec24Slot::TZlec24Slot(int numer, QWidget *parent)
    : QWidget(parent)
    , m_numer(numer)
{
    // An empty slot gives m_kolory its values before the first painting.
    Ustaw({}, false);
}

// Keeps a copy of the slot, including the pointer to its order, which ZlecenieSlotu reads back
// later. The colours are settled here, so painting only uses them.
void TZlec24Slot::Ustaw(const TZlec24KalTydz::TSlot &slot, bool zaznaczony)
{
    m_slot = slot;
    m_kolory = TZlec24KalTydz::KoloryStylu(slot, zaznaczony);
    update();
}

void TZlec24Slot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PomoceVL::RysujGradient(p, rect(), m_kolory.Od, m_kolory.Do, PomoceVL::GradientOdGory);
    p.setPen(QColor(0, 0, 0));
    // Five pixels stay free on either side; longer texts end in an ellipsis at this width.
    const int w = width() - 10;
    // lines at 5, 20 and 40 pixels from the slot's top, 5 pixels in
    p.setFont(czcionka(11, true));
    p.drawText(QRect(5, 4, w, 14), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_slot.Linia1, Qt::ElideRight, w));
    // A slot that only invites adding an order shows its second line in the middle and has no
    // third one.
    if (m_slot.Styl == TZlec24KalTydz::StylZacheta) {
        p.setPen(QColor(60, 80, 120));
        p.drawText(QRect(5, 0, w, height()), Qt::AlignCenter, m_slot.Linia2);
        return;
    }
    p.drawText(QRect(5, 19, w, 14), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_slot.Linia2, Qt::ElideRight, w));
    p.setFont(czcionka(11, false));
    p.drawText(QRect(5, 38, w, 14), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_slot.Linia3, Qt::ElideRight, w));
}

void TZlec24Slot::mousePressEvent(QMouseEvent *event)
{
    // a right press selects too, so that the popup acts on the slot under the mouse
    Q_EMIT wybrany(m_numer);
    QWidget::mousePressEvent(event);
}

void TZlec24Slot::mouseDoubleClickEvent(QMouseEvent *)
{
    // The base method is left out on purpose: in Qt it calls mousePressEvent, which would emit
    // wybrany once more.
    Q_EMIT dwuklik(m_numer);
}

// --- list lines ------------------------------------------------------------------------------

void TZlec24ListaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // The painter is shared with the other items of the view, so its font and pen are restored at
    // the end.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    painter->setFont(czcionka(11, false));
    const QString line = index.data().toString();
    const QRect r = option.rect.adjusted(1, 1, 0, 0);
    // Only the first bar parts the line: "a|b|c" gives "a" in the left 98 pixels and "b|c" from
    // pixel 99 on. A line without a bar uses the whole width.
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, line);
    } else {
        painter->drawText(QRect(r.left(), r.top(), 98, r.height()), Qt::AlignLeft | Qt::AlignTop,
                          painter->fontMetrics().elidedText(line.left(bar), Qt::ElideRight, 97));
        painter->drawText(r.adjusted(99, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, line.mid(bar + 1));
    }
    painter->restore();
}

// --- column ----------------------------------------------------------------------------------

TZlec24Kolumna::TZlec24Kolumna(int kolumna, QWidget *parent)
    : QWidget(parent)
    , m_kolumna(kolumna)
    , m_tlo(TZlec24KalTydz::KoloryTla(false, false))
{
    setFixedSize(kSzerokosc, kWysokosc);
    gPNNap = new TZlec24Naglowek(this);
    gPNNap->setGeometry(5, 5, 231, 26);
    for (int k = 0; k < TZlec24KalTydz::kSloty; ++k) {
        // Slots are numbered from 1 in the signals but stored from 0. The step of 60 against a
        // height of 56 leaves a gap of 4 pixels, so the second slot covers 95 to 151.
        auto *s = new TZlec24Slot(k + 1, this);
        s->setGeometry(5, 35 + 60 * k, 231, 56);
        Sloty[std::size_t(k)] = s;
    }
    pnLLista = new QLabel(QStringLiteral("Lista:"), this);
    pnLLista->setFont(czcionka(11, true));
    pnLLista->setStyleSheet(QStringLiteral("color: white;"));
    pnLLista->move(5, 455);
    ListaPN = new QListWidget(this);
    ListaPN->setGeometry(5, 470, 231, 92);
    ListaPN->setFrameShape(QFrame::NoFrame);
    ListaPN->setUniformItemSizes(true);
    ListaPN->setItemDelegate(new TZlec24ListaDelegate(ListaPN));
    ListaPN->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TZlec24Kolumna::UstawTlo(TZlec24KalTydz::TKolory kolory)
{
    m_tlo = kolory;
    update();
}

void TZlec24Kolumna::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PomoceVL::RysujGradient(p, rect(), m_tlo.Od, m_tlo.Do, PomoceVL::GradientOdGory);
}

// --- the window ------------------------------------------------------------------------------

TOZlec24_KalTydz::TOZlec24_KalTydz(QWidget *parent, const QString &folderTabel)
    : QDialog(parent)
    , m_logika(&nazwaPojazdu)
{
    setObjectName(QStringLiteral("TOZlec24_KalTydz"));
    setWindowTitle(QStringLiteral("Zlecenia dobowe - widok tygodnia"));
    setWindowFlag(Qt::Tool);
    // Closing only hides the window, so the selection, the filter and the chosen week are still
    // there at the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1263, 655);
    // a full week and the two rows of controls; never larger
    setMaximumSize(1722, 655);
    // CzytajOpcje reads the controls of this dialog, so it has to exist first.
    Opcje = new TOZlec24_EdOpcje(this);
    CzytajOpcje();
    m_tabela = std::make_unique<TOBXML_Zlec24_Zlec>(this, folderTabel);
    m_tabela->WczytajZlecenia();
    // Sets the year and week before PrzygotujRok below, which divides the records by that year.
    m_logika.UstawNaDzis(dzis());
    budujKontrolki();
    m_logika.PrzygotujRok(m_tabela->Rekordy);

    // The windows the route commands open. Trasy() hands them on with each command, so replacing a
    // member here changes all commands of this window.
    OknaTras.PodajTekst = [this](const QString &caption, const QString &text, int maks) {
        return TOWprowadzTekst::Zapytaj(this, caption, text, maks);
    };
    OknaTras.WybierzTrase = []() -> std::optional<QString> {
        if (!OWyborZBazyXMLPojedynczy)
            return std::nullopt;
        // The picker is one window shared by the program, so it is filled with the routes before
        // each use. A result of 0 or less means nothing was chosen.
        OWyborZBazyXMLPojedynczy->WypelnijTrasami();
        if (OWyborZBazyXMLPojedynczy->ShowModal() <= 0)
            return std::nullopt;
        return OWyborZBazyXMLPojedynczy->WybranaNazwa();
    };
    OknaTras.EdytujTrase = [this](TRekBXML_Zlec24_Trasa &t,
                                  const std::vector<TRekSublicencja> &subl, char tryb) {
        return TOZlec24_EdZlec::OtworzTrase(this, t, tryb, subl);
    };
}

TOZlec24_KalTydz::~TOZlec24_KalTydz() = default;

// Dzis, when set, replaces the clock for the week view and for the check on adding. The import
// interval and the marking of carried out orders use velmo::now() directly.
TDateTime TOZlec24_KalTydz::dzis() const
{
    return Dzis ? Dzis() : velmo::now();
}

// Copies the options from the dialog's controls. A text that is no number gives 15 minutes: "" or
// "abc" becomes 15, " 30 " becomes 30, and "0" is taken as it is.
void TOZlec24_KalTydz::CzytajOpcje()
{
    AutoSyn = Opcje->cbAutoSyn->isChecked();
    bool ok = false;
    const int n = Opcje->Edit1->text().trimmed().toInt(&ok);
    Interwal = ok ? n : 15;
}

void TOZlec24_KalTydz::budujKontrolki()
{
    auto przycisk = [this](const QString &tekst, int x, int y, int w) {
        auto *b = new QPushButton(tekst, this);
        b->setGeometry(x, y, w, 25);
        // Buttons in a dialog are auto-default in Qt; without this, Enter could press one of them.
        b->setAutoDefault(false);
        return b;
    };
    auto pole = [this](const QString &tekst, int x, int w) {
        auto *e = new QLineEdit(tekst, this);
        e->setGeometry(x, 5, w, 25);
        e->setReadOnly(true);
        return e;
    };
    ePojazd = pole(QStringLiteral("Wybierz pojazdy"), 5, 241);
    ePojazd->setCursor(Qt::PointingHandCursor);
    // The field is read-only and works as a button: eventFilter catches the press and opens the
    // vehicle picker.
    ePojazd->installEventFilter(this);
    eRok = pole(QString(), 270, 45);
    eRok->setAlignment(Qt::AlignCenter);
    Button7 = przycisk(QStringLiteral("<"), 320, 5, 45);
    Button8 = przycisk(QStringLiteral(">"), 370, 5, 45);
    Edit1 = pole(QString(), 440, 90);
    Edit1->setAlignment(Qt::AlignCenter);
    Button5 = przycisk(QStringLiteral("<"), 535, 5, 45);
    Button6 = przycisk(QStringLiteral(">"), 585, 5, 45);
    Button11 = przycisk(QStringLiteral("Sprawdź wykonanie zleceń"), 645, 5, 185);
    Button11->setToolTip(QStringLiteral("Oznacza kolorem zielonym zrealizowane zlecenia"));
    BitBtn7 = przycisk(QStringLiteral("?"), 835, 5, 25);
    BitBtn7->setToolTip(QStringLiteral("Pomoc"));

    SB1 = new QScrollArea(this);
    SB1->setGeometry(5, 35, 1226, 586);
    // a full week fits the widest client area exactly, without a frame taking from it
    SB1->setFrameShape(QFrame::NoFrame);
    SB1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *pole_ = new QWidget;
    // Six steps and one column's width, so there is no empty gap after the last column.
    pole_->setFixedSize(TZlec24Kolumna::kKrok * 6 + TZlec24Kolumna::kSzerokosc,
                        TZlec24Kolumna::kWysokosc);
    // c counts from 0 for the array, while handlers get c + 1. A WybranaKolumna below 1 can
    // therefore mean that nothing is selected.
    for (int c = 0; c < TZlec24KalTydz::kKolumny; ++c) {
        auto *k = new TZlec24Kolumna(c + 1, pole_);
        k->move(TZlec24Kolumna::kKrok * c, 0);
        Kolumny[std::size_t(c)] = k;
        for (TZlec24Slot *s : k->Sloty) {
            connect(s, &TZlec24Slot::wybrany, this,
                    [this, c](int slot) { WybierzSlot(c + 1, slot); });
            connect(s, &TZlec24Slot::dwuklik, this,
                    [this, c](int slot) { DwuklikSlotu(c + 1, slot); });
            // Each slot asks for the menu itself, because the point comes in the coordinates of
            // the widget that sends the signal. Requests from elsewhere in the columns go up to
            // SB1, which has its own handler below.
            s->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(s, &QWidget::customContextMenuRequested, this, [this, s](const QPoint &at) {
                UstawMenu();
                Menu->exec(s->mapToGlobal(at));
            });
        }
        connect(k->ListaPN, &QListWidget::itemClicked, this,
                [this, c, k](QListWidgetItem *item) { KlikListy(c + 1, k->ListaPN->row(item)); });
        // Wheel events of a scrolling view arrive at its viewport, so the filter has to sit there
        // and not on the list.
        k->ListaPN->viewport()->installEventFilter(this);
    }
    SB1->setWidget(pole_);
    SB1->viewport()->installEventFilter(this);

    // One menu serves all slots. Its actions look up the selected order when chosen, so no action
    // keeps a pointer to a record.
    Menu = new QMenu(this);
    mEdytuj = Menu->addAction(QStringLiteral("Edytuj zlecenie"), this, [this] {
        if (TRekBXML_Zlec24_Zlec *z = ZlecenieSlotu())
            EdytujZlecenie(*z);
    });
    mDodaj = Menu->addAction(QStringLiteral("Dodaj zlecenie"), this, [this] {
        if (WybranaKolumna > 0)
            DodajZlecenie(WybranaKolumna);
    });
    mUsun = Menu->addAction(QStringLiteral("Usuń zlecenie"), this, [this] { UsunZlecenie(); });
    Menu->addSeparator();
    mKopiuj = Menu->addAction(QStringLiteral("Kopiuj zlecenie"), this,
                              &TOZlec24_KalTydz::mKopiujClick);
    mKopiujDzien = Menu->addAction(QStringLiteral("Kopiuj wszystkie zlecenia z dnia"), this,
                                   &TOZlec24_KalTydz::mKopiujDzienClick);
    mWstaw = Menu->addAction(QStringLiteral("Wstaw skopiowane"), this,
                             &TOZlec24_KalTydz::mWstawClick);
    Menu->addSeparator();
    mCykliczne = Menu->addAction(QStringLiteral("Utwórz cykliczne zlecenia na podstawie wybranego"),
                                 this, &TOZlec24_KalTydz::mCykliczneClick);
    connect(SB1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        UstawMenu();
        Menu->exec(SB1->mapToGlobal(at));
    });

    const int y = 625;
    Button1 = przycisk(QStringLiteral("Nowa trasa"), 0, y, 185);
    Button10 = przycisk(QStringLiteral("Nowa trasa na podstawie istniejącej"), 190, y, 185);
    Button2 = przycisk(QStringLiteral("Edycja tras"), 380, y, 185);
    Button3 = przycisk(QStringLiteral("Usuń trasę"), 570, y, 185);
    Button14 = przycisk(QStringLiteral("Import tras"), 760, y, 145);
    Button4 = przycisk(QStringLiteral("Synchronizacja z serwerem"), 910, y, 145);
    Button12 = przycisk(QStringLiteral("Opcje"), 1060, y, 90);
    Button9 = przycisk(QStringLiteral("Zamknij"), 1155, y, 75);
    // the bottom row's long captions in a condensed face, whole in their places
    for (QPushButton *b :
         {Button1, Button10, Button2, Button3, Button14, Button4, Button12, Button9}) {
        QFont f = czcionka(12, false);
        f.setStretch(QFont::Condensed);
        b->setFont(f);
        b->setToolTip(b->text());
    }
    connect(Button1, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button3Click);
    connect(Button10, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button10Click);
    connect(Button14, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button14Click);

    connect(Button5, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button8Click);
    connect(Button11, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button12Click);
    connect(Button4, &QPushButton::clicked, this, &TOZlec24_KalTydz::Button4Click);
    connect(Button9, &QPushButton::clicked, this, &QDialog::reject);
    // the main window's help of daily orders
    connect(BitBtn7, &QPushButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial20.pdf"));
    });
}

// Spontaneous events come from the window system, for example on restoring a minimised window.
// They are skipped, so that the import and the placing run only when the program shows the window.
void TOZlec24_KalTydz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Runs at each showing: import if due, placing, sub-licences, then the week. The refresh comes
// last, so it already shows what the import brought.
void TOZlec24_KalTydz::FormShow()
{
    // 1. the automatic import, at most once within the interval
    CzytajOpcje();
    const TDateTime teraz = velmo::now();
    if (oglowny && !m_zajety
        && TZlec24KalTydz::CzasNaImport(AutoSyn, Interwal, oglowny->CzasImportuZlecen, teraz)) {
        // Blocks the commands while the download runs, in case events are handled during it.
        m_zajety = true;
        // The time is noted before the download, so a failed attempt counts for the interval too.
        oglowny->CzasImportuZlecen = teraz;
        velmo::ui().progressShow(QStringLiteral("Trwa import zleceń..."), 0);
        TDateTime od = 0, do_ = 0;
        TZlec24KalTydz::OknoImportu(teraz, od, do_);
        m_tabela->PobierzZmianyZSerwera(QString(), od, do_);
        velmo::ui().progressHide();
        m_zajety = false;
        // The import may have changed the records, so the days have to be divided again before the
        // refresh at the end.
        PrzygotujRok();
    }
    // 2. under the main window, at most 1722 x 655 inside
    if (velmo::placeUnderMainWindow(this)) {
        // Here the width and height are cut to the window's maximum. A window narrower than the
        // main one is then centred on it: 1722 under a main window of 1920 at x = 0 starts at x =
        // 99.
        QRect g = geometry();
        g.setWidth(std::min(g.width(), 1722));
        if (g.height() >= 656)
            g.setHeight(655);
        if (OOGlowneVL && g.width() < OOGlowneVL->width())
            g.moveLeft(OOGlowneVL->geometry().left() + (OOGlowneVL->width() - g.width()) / 2);
        setGeometry(g);
    }
    // 3. the sub-licence list, once
    if (!m_sublicencjeGotowe) {
        // Set before the request, so the list is asked for once in the window's life, whatever the
        // answer. Without an answer ListaSublicencji gets a null text and builds the list from the
        // client's number alone.
        m_sublicencjeGotowe = true;
        QByteArray text;
        const bool ok = ODostepXML && !m_zajety && ODostepXML->PobierzSublicencje(text);
        m_sublicencje = TZlec24KalTydz::ListaSublicencji(oglowny ? oglowny->IDK.load() : 0,
                                                         ok ? &text : nullptr);
    }
    OdswiezTydzien();
}

void TOZlec24_KalTydz::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ulozDol();
}

// Keeps the scroll area and the bottom row in step with the window's size. A resize can come
// before budujKontrolki has made the controls, hence the check of SB1.
void TOZlec24_KalTydz::ulozDol()
{
    if (!SB1)
        return;
    // At 1263 x 655 the scroll area becomes 1254 x 587 and the buttons go to y = 626. Only
    // "Zamknij" follows the right edge, here to x = 1183; the others keep their x.
    const int w = std::min(width(), 1722), h = std::min(height(), 655);
    SB1->setGeometry(5, 35, w - 9, h - 68);
    for (QPushButton *b :
         {Button1, Button2, Button3, Button4, Button12, Button14, Button9, Button10})
        b->move(b->x(), h - 29);
    Button9->move(w - 80, h - 29);
}

// Needed after each change of the records, of the year or of the vehicle filter. Until it runs,
// the days in m_logika may still point at records that are gone.
void TOZlec24_KalTydz::PrzygotujRok()
{
    m_logika.PrzygotujRok(m_tabela->Rekordy);
}

// Fills the whole week from m_logika. The week is trimmed first, because the caption and all
// columns read its number afterwards.
void TOZlec24_KalTydz::OdswiezTydzien()
{
    m_logika.ObetnijTydzien();
    eRok->setText(QString::number(m_logika.Rok));
    Edit1->setText(QStringLiteral("Tydzień ") + QString::number(m_logika.Tydzien));
    const TDateTime t = dzis();
    for (int c = 1; c <= TZlec24KalTydz::kKolumny; ++c) {
        TZlec24Kolumna *k = Kolumny[std::size_t(c - 1)];
        velmo::TColor tekst = 0;
        const TZlec24KalTydz::TKolory kolory = m_logika.KoloryNaglowka(c, t, tekst);
        k->gPNNap->Ustaw(m_logika.Naglowek(c), kolory, tekst);
        // Clearing drops the current row, so each day is shown from its first order again. The
        // list must be filled before OdswiezDzien, which reads that row.
        k->ListaPN->clear();
        k->ListaPN->addItems(m_logika.LinieListy(c));
        OdswiezDzien(c);
    }
}

// Redraws one day, c from 1. The list's current row tells m_logika which order the slots start
// from; no current row (-1) counts as 0.
void TOZlec24_KalTydz::OdswiezDzien(int c)
{
    TZlec24Kolumna *k = Kolumny[std::size_t(c - 1)];
    const auto sloty = m_logika.Sloty(c, std::max(0, k->ListaPN->currentRow()));
    for (int s = 0; s < TZlec24KalTydz::kSloty; ++s)
        k->Sloty[std::size_t(s)]->Ustaw(sloty[std::size_t(s)],
                                        c == WybranaKolumna && s + 1 == WybranySlot);
    k->UstawTlo(TZlec24KalTydz::KoloryTla(m_cosZaznaczono, c == WybranaKolumna));
}

// The order in the selected slot, or null when nothing is selected or the slot has none. The
// pointer leads into the table, so it must not be kept past a reload or a removal.
TRekBXML_Zlec24_Zlec *TOZlec24_KalTydz::ZlecenieSlotu() const
{
    if (WybranaKolumna < 1 || WybranySlot < 1)
        return nullptr;
    return Kolumny[std::size_t(WybranaKolumna - 1)]
            ->Sloty[std::size_t(WybranySlot - 1)]
            ->Slot()
            .Zlecenie;
}

void TOZlec24_KalTydz::WybierzSlot(int kolumna, int slot)
{
    WybranaKolumna = kolumna;
    WybranySlot = slot;
    m_cosZaznaczono = true;
    // All columns are redrawn, not just two: the old slot loses its mark, and the background of
    // each column depends on whether anything is selected at all.
    for (int c = 1; c <= TZlec24KalTydz::kKolumny; ++c)
        OdswiezDzien(c);
}

void TOZlec24_KalTydz::DwuklikSlotu(int kolumna, int slot)
{
    // Selected first, because ZlecenieSlotu below reads the selection and not the arguments.
    WybierzSlot(kolumna, slot);
    if (TRekBXML_Zlec24_Zlec *z = ZlecenieSlotu()) {
        EdytujZlecenie(*z);
        return;
    }
    const TZlec24Slot *s = Kolumny[std::size_t(kolumna - 1)]->Sloty[std::size_t(slot - 1)];
    // Of the slots without an order, only the one showing the invitation text adds a new one; the
    // other empty slots do nothing.
    if (s->Slot().Linia2 == TZlec24KalTydz::kZacheta)
        DodajZlecenie(kolumna);
}

void TOZlec24_KalTydz::KlikListy(int kolumna, int wiersz)
{
    TZlec24Kolumna *k = Kolumny[std::size_t(kolumna - 1)];
    if (wiersz >= 0 && wiersz < k->ListaPN->count())
        k->ListaPN->setCurrentRow(wiersz);
    OdswiezDzien(kolumna);
}

// Moves the selected column's list by one line and its slots with it. The ends hold: with 5 lines,
// row 4 and a step of +1 stay at 4, row 0 and -1 at 0.
void TOZlec24_KalTydz::Kolko(int kierunek)
{
    if (WybranaKolumna < 1)
        return;
    QListWidget *l = Kolumny[std::size_t(WybranaKolumna - 1)]->ListaPN;
    // An empty list has to leave here, because std::clamp below would get an upper bound of -1
    // under a lower bound of 0.
    if (l->count() == 0)
        return;
    const int row = std::clamp(std::max(0, l->currentRow()) + kierunek, 0, l->count() - 1);
    l->setCurrentRow(row);
    OdswiezDzien(WybranaKolumna);
}

void TOZlec24_KalTydz::wheelEvent(QWheelEvent *event)
{
    // Only the direction counts: any turn downwards is one line on, however large the delta.
    const int dy = event->angleDelta().y();
    if (dy != 0)
        Kolko(dy < 0 ? 1 : -1);
    event->accept();
}

bool TOZlec24_KalTydz::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the press here, so the line edit never gets it.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonPress) {
        ePojazdClick();
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // the wheel anywhere moves the selected column's list, never the scroll area
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Called before each showing of the menu, as the selection may have changed. A week at the turn of
// the year has columns with days of the neighbouring year; for these the whole menu is off.
void TOZlec24_KalTydz::UstawMenu()
{
    const QList<QAction *> all{mEdytuj, mDodaj, mUsun, mKopiuj, mKopiujDzien, mWstaw, mCykliczne};
    const bool wRoku
            = WybranaKolumna > 0 && m_logika.DzienWRoku(m_logika.DzienKolumny(WybranaKolumna));
    for (QAction *a : all)
        a->setEnabled(wRoku);
    if (!wRoku)
        return;
    const bool zlecenie = ZlecenieSlotu() != nullptr;
    // These four need an order in the slot. Adding, copying the day and pasting only need a day,
    // so they stay on for an empty slot.
    for (QAction *a : {mEdytuj, mUsun, mKopiuj, mCykliczne})
        a->setEnabled(zlecenie);
}

void TOZlec24_KalTydz::mCykliczneClick()
{
    TRekBXML_Zlec24_Zlec *z = ZlecenieSlotu();
    if (!z || m_zajety)
        return;
    // An order that may not be the base of a cycle is refused before the dialog opens.
    if (!Zlec24_DefCykl::MoznaUtworzycCykl(*z)) {
        Robocze::KomunikatOkna(0, 0, Zlec24_DefCykl::kOdmowaKopii, QStringLiteral("Uwaga"));
        return;
    }
    TOZlec24_DefCykl d(this);
    if (PokazDefCykl)
        PokazDefCykl(d);
    else
        d.exec();
    if (d.Wynik) {
        const int n = d.Liczba();
        if (n > 0)
            UtworzCykl(*z, n, d.Jednostka());
    }
    // Sorting comes before saving, so the file holds the records in the table's order; both run
    // after a cancelled dialog as well.
    m_tabela->Sortuj();
    m_tabela->Zapisz();
    PrzygotujRok();
    OdswiezTydzien();
}

int TOZlec24_KalTydz::UtworzCykl(TRekBXML_Zlec24_Zlec &z, int n, int jednostka)
{
    return Zlec24_DefCykl::UtworzCykl(*m_tabela, m_logika, z, n, jednostka);
}

TRekBXML_Zlec24_Zlec *TOZlec24_KalTydz::UtworzKopieCykliczna(TDateTime data, int k,
                                                             const TRekBXML_Zlec24_Zlec &z)
{
    return Zlec24_DefCykl::UtworzKopieCykliczna(*m_tabela, data, k, z);
}

// Adds to what the clipboard already holds; a caller that wants to replace the content calls
// WyczyscSchowek first.
void TOZlec24_KalTydz::KopiujDoSchowka(const TRekBXML_Zlec24_Zlec &z)
{
    m_schowek.Dodaj(z);
}

void TOZlec24_KalTydz::WyczyscSchowek()
{
    m_schowek.Wyczysc();
}

void TOZlec24_KalTydz::WstawZeSchowka(TDateTime data)
{
    m_schowek.Wstaw(*m_tabela, data);
}

void TOZlec24_KalTydz::mKopiujClick()
{
    if (WybranaKolumna < 1)
        return;
    // Cleared before the slot is looked at, so copying from an empty slot leaves an empty
    // clipboard.
    WyczyscSchowek();
    if (const TRekBXML_Zlec24_Zlec *z = ZlecenieSlotu())
        KopiujDoSchowka(*z);
}

void TOZlec24_KalTydz::mKopiujDzienClick()
{
    if (WybranaKolumna < 1)
        return;
    WyczyscSchowek();
    // Days count from 1 and Dni from 0. A column of the neighbouring year can give a number
    // outside 1 to kDni, which must not reach the array.
    const int d = m_logika.DzienKolumny(WybranaKolumna);
    if (d < 1 || d > TZlec24KalTydz::kDni)
        return;
    for (const TRekBXML_Zlec24_Zlec *z : m_logika.Dni[std::size_t(d - 1)].Zlecenia)
        KopiujDoSchowka(*z);
}

void TOZlec24_KalTydz::mWstawClick()
{
    if (WybranaKolumna < 1 || m_zajety)
        return;
    const int d = m_logika.DzienKolumny(WybranaKolumna);
    if (d < 1 || d > TZlec24KalTydz::kDni)
        return;
    // a day before today is allowed here, unlike adding
    WstawZeSchowka(m_logika.DataDnia(d));
    m_tabela->Sortuj();
    m_tabela->Zapisz();
    PrzygotujRok();
    OdswiezTydzien();
}

// Asks m_logika whether the column's day can take a new order and gets the date in data. A day
// outside the year is refused silently, an earlier day with a message.
bool TOZlec24_KalTydz::DodajZlecenie(int kolumna)
{
    TDateTime data = 0;
    switch (m_logika.MoznaDodac(kolumna, dzis(), data)) {
    case TZlec24KalTydz::Dodanie::PozaRokiem:
        return false;
    case TZlec24KalTydz::Dodanie::DzienWczesniejszy:
        Robocze::Komunikat(QStringLiteral("Nie można utworzyć zlecenia na dzień wcześniejszy"),
                           QStringLiteral("Uwaga"));
        return false;
    case TZlec24KalTydz::Dodanie::Mozna:
        break;
    }
    return NoweZlecenie(data);
}

// Opens the editor directly on z, so changes can reach the record before "OK"; the callers deal
// with a cancel. Only Wynik equal to 1 counts as accepted.
bool TOZlec24_KalTydz::OtworzEdytor(TRekBXML_Zlec24_Zlec &z)
{
    TOZlec24_EdZlec e(z, *m_tabela, m_sublicencje, this);
    // Sends the editor's route command through this window, so that it runs with the same tables
    // and windows as the buttons below.
    e.EdytujTrase = [this](TRekBXML_Zlec24_Trasa &t, TOBXML_Zlec24_Trasy &tabela) {
        EdytujTrase(t, tabela);
    };
    if (PokazEdytor)
        PokazEdytor(e);
    else
        e.exec();
    return e.Wynik == 1;
}

bool TOZlec24_KalTydz::NoweZlecenie(TDateTime data)
{
    if (m_zajety)
        return false;
    // The record stays outside the table until the editor is accepted, so a cancel simply drops
    // it. It already has its date and number when the editor opens.
    auto r = m_tabela->NowyRekord();
    r->DATA = data;
    m_tabela->NadajNumer(*r);
    if (!(EdytorZlecenia ? EdytorZlecenia(*this, *r, true) : OtworzEdytor(*r)))
        return false;
    // r is empty from here on; z points at the record in the table and is good only until
    // WczytajZlecenia reads the file again.
    TRekBXML_Zlec24_Zlec *z = m_tabela->Dodaj(std::move(r));
    m_tabela->Sortuj();
    zapiszIEksportuj(*z);
    m_tabela->WczytajZlecenia();
    PrzygotujRok();
    OdswiezTydzien();
    return true;
}

// Edits an order of the table in place and returns true after "OK". The table is reloaded in both
// cases, so the caller's reference to z must not be used afterwards.
bool TOZlec24_KalTydz::EdytujZlecenie(TRekBXML_Zlec24_Zlec &z)
{
    if (m_zajety)
        return false;
    // While the editor is open, Trasy() passes on this order together with the copy made below.
    // The copy has to be taken before the editor opens, because the editor writes into z at once.
    m_edytowane = &z;
    TOBXML_Zlec24_Zlec::KopiujRekord(m_edytowaneZapisane, z);
    const bool ok = EdytorZlecenia ? EdytorZlecenia(*this, z, false) : OtworzEdytor(z);
    m_edytowane = nullptr;
    if (ok) {
        // Stamped before saving and sending, so that the file and the server both get the new
        // change time.
        z.XMODDATA = m_tabela->CzasZmiany();
        m_tabela->Sortuj();
        zapiszIEksportuj(z);
    }
    // a cancelled editor may have written into the record: the file holds the truth
    m_tabela->WczytajZlecenia();
    PrzygotujRok();
    OdswiezTydzien();
    return ok;
}

// Saves to disk first, so a failed sending does not lose the change. The options are read again
// because AutoSyn decides whether anything is sent, and only this one order goes out.
void TOZlec24_KalTydz::zapiszIEksportuj(TRekBXML_Zlec24_Zlec &z)
{
    m_tabela->Zapisz();
    CzytajOpcje();
    if (!AutoSyn)
        return;
    m_zajety = true;
    const std::vector<TRekBXML_Zlec24_Zlec *> lista{&z};
    const int status = m_tabela->WyslijNaSerwer(&lista);
    m_zajety = false;
    if (status == 200)
        Robocze::Komunikat(QStringLiteral("Wyeksportowano zlecenie na serwer"),
                           QStringLiteral("Eksport wykonany"));
    else
        Robocze::Komunikat(QStringLiteral("Błąd eksportu zlecenia na serwer nr: ")
                                   + QString::number(status),
                           QStringLiteral("Uwaga"));
}

// Removes the selected order after a confirmation and, if wanted, copies of its cycle. Refusing
// the second question keeps the copies but still removes the order itself.
void TOZlec24_KalTydz::UsunZlecenie()
{
    TRekBXML_Zlec24_Zlec *z = ZlecenieSlotu();
    if (!z || m_zajety || !Robocze::Potwierdz())
        return;
    m_zajety = true;
    // I_GCK names the cycle and I_GNC the place in it, 0 being the order the copies were made
    // from. From 0 the question covers all copies; from copy 3 it covers those that follow it.
    if (z->I_GNC == 0 && m_tabela->CzySaKopieCykliczne(z->I_GCK, 0)) {
        if (Robocze::Potwierdz(QStringLiteral(
                    "To zlecenie posiada cykliczne kopie. Czy usunąć teraz te kopie?")))
            m_tabela->UsunKopieCykliczne(z->I_GCK, 0);
    } else if (z->I_GNC > 0 && m_tabela->CzySaKopieCykliczne(z->I_GCK, z->I_GNC)) {
        if (Robocze::Potwierdz(QStringLiteral("To zlecenie należy do cyklicznych. Czy usunąć "
                                              "wszystkie następne zlecenia z tego cyklu?")))
            m_tabela->UsunKopieCykliczne(z->I_GCK, z->I_GNC);
    }
    // The server is told while the record still exists, since the call is given the pointer to it.
    m_tabela->UsunNaSerwerze({z});
    // Looked up only now: removing the copies above may have moved the records, so an earlier
    // index could hit another order.
    const int i = m_tabela->IndeksRekordu(z);
    if (i >= 0)
        m_tabela->Usun(i);
    m_tabela->Sortuj();
    m_tabela->Zapisz();
    m_zajety = false;
    PrzygotujRok();
    OdswiezTydzien();
}

// Chooses the vehicles whose orders are shown. The filter keeps serial numbers while the picker
// works with identifiers, so they are converted on the way in and back; vehicles without a
// positive number are left out.
void TOZlec24_KalTydz::ePojazdClick()
{
    if (m_zajety)
        return;
    std::optional<std::set<std::int32_t>> wybrane;
    if (WybierzPojazdy) {
        wybrane = WybierzPojazdy(m_logika.Filtr);
    } else if (OWyborPojazdow2 && OCacheDanychB) {
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        // The picker is shared by the program, so its mode and selection are set anew each time
        // and nothing stays from another use.
        d.TrybWyboru = 'W';
        d.PomijanyPojazd = 0;
        d.Wybrane.clear();
        for (std::int32_t sn : m_logika.Filtr)
            if (const std::int32_t id = OCacheDanychB->IdPojazduZSN(sn); id > 0)
                d.Wybrane.push_back({id, 88});
        OWyborPojazdow2->exec();
        if (d.Wynik > 0) {
            std::set<std::int32_t> sns;
            for (const velmo::TRekWybranyPojazd &p : d.Wybrane)
                if (const std::int32_t sn = OCacheDanychB->SNPojazdu(p.IdPojazdu); sn > 0)
                    sns.insert(sn);
            wybrane = std::move(sns);
        }
    }
    // No value means cancelled and leaves the filter as it was. An empty set is a real choice and
    // replaces it.
    if (!wybrane)
        return;
    m_logika.Filtr = std::move(*wybrane);
    ePojazd->setText(QStringLiteral("Wybierz pojazdy"));
    PrzygotujRok();
    OdswiezTydzien();
}

// m_logika holds the whole year, so a change of week only needs a refresh, and OdswiezTydzien
// trims a week past the year's ends.
void TOZlec24_KalTydz::Button5Click()
{
    m_logika.TydzienWstecz();
    OdswiezTydzien();
}

void TOZlec24_KalTydz::Button6Click()
{
    m_logika.TydzienNaprzod();
    OdswiezTydzien();
}

void TOZlec24_KalTydz::Button7Click()
{
    // Another year means other days, so the records are divided again before the refresh.
    --m_logika.Rok;
    PrzygotujRok();
    OdswiezTydzien();
}

void TOZlec24_KalTydz::Button8Click()
{
    ++m_logika.Rok;
    PrzygotujRok();
    OdswiezTydzien();
}

void TOZlec24_KalTydz::Button11Click()
{
    if (m_zajety || !ODostepXML)
        return;
    const TDateTime m = m_logika.PoniedzialekTygodnia();
    QByteArray text;
    m_zajety = true;
    // Asks for two weeks around the shown Monday: for Monday 46090 the range is 46083 to 46097.
    const int status = ODostepXML->PobierzStanZlecen24(m - 7, m + 7, text);
    m_zajety = false;
    if (status != 200)
        return;
    if (TZlec24KalTydz::OznaczZrealizowane(*m_tabela, text, velmo::now()) > 0) {
        // colours only: neither sorted nor stamped as changed
        m_tabela->Zapisz();
        OdswiezTydzien();
    }
}

void TOZlec24_KalTydz::Button12Click()
{
    if (m_zajety)
        return;
    Opcje->exec();
    // Read again however the dialog was closed, so AutoSyn and Interwal match its controls.
    CzytajOpcje();
}

void TOZlec24_KalTydz::Button4Click() {}

// Makes a fresh object for each command, so it sees the current state of the window. While an
// order is being edited, it also gets that order and its copy from before the editing, which stay
// in this window and must outlive the command.
TZlec24Trasy TOZlec24_KalTydz::Trasy()
{
    TZlec24Trasy t(*m_tabela, m_sublicencje, OknaTras);
    t.Dzis = [this] {
        return dzis();
    };
    if (m_edytowane) {
        t.Edytowane = m_edytowane;
        t.EdytowaneZapisane = &m_edytowaneZapisane;
    }
    return t;
}

// Called from the open order editor through the function set in OtworzEdytor, so Trasy() knows the
// order being edited here.
bool TOZlec24_KalTydz::EdytujTrase(TRekBXML_Zlec24_Trasa &trasa, TOBXML_Zlec24_Trasy &tabela)
{
    return Trasy().EdytujTrase(trasa, tabela);
}

void TOZlec24_KalTydz::Button1Click()
{
    if (!m_zajety)
        Trasy().NowaTrasa();
}

void TOZlec24_KalTydz::Button2Click()
{
    if (m_zajety || !Trasy().EdycjaTras())
        return;
    // the orders that took the route's points show their new times
    PrzygotujRok();
    OdswiezTydzien();
}

void TOZlec24_KalTydz::Button3Click()
{
    if (!m_zajety)
        Trasy().UsunTrase();
}

void TOZlec24_KalTydz::Button10Click()
{
    if (!m_zajety)
        Trasy().NowaTrasaNaPodstawie();
}

void TOZlec24_KalTydz::Button14Click()
{
    if (!m_zajety)
        Trasy().ImportTras();
}

namespace velmo {

// Makes the window known by name to the command system. The factory gives only the owner, so the
// folder of the tables is the constructor's default.
void registerDailyOrdersWeekWindow()
{
    registerCommandWindow(QStringLiteral("TOZlec24_KalTydz"),
                          [](QWidget *owner) -> QWidget * { return new TOZlec24_KalTydz(owner); });
}

} // namespace velmo
