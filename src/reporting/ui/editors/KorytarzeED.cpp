/*
 * Builds the corridor editor dialog and its two helper dialogs, one for picking an insert position
 * and one for the server exchange, and turns widget events into calls on their logic objects.
 * Typing in a field writes straight into `Logika`; `Logika` answers through the callbacks in
 * `uslugi`, which refill the fields, ask questions or have the map redrawn. Mouse events on the
 * paint box `Im1` reach the editor's event filter first, which decides whether the map panel sees
 * them too. The constructor wires all of this before the dialog is shown, because `showEvent`
 * starts the logic with `Logika.Pokaz()`. One editor is kept in `g_edytor` and shared by the two
 * functions at the end.
 */
#include "reporting/ui/editors/KorytarzeED.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/editors/KorytarzTworzenieObszAdr.h"
#include "reporting/ui/editors/NW_EdycjaKorytarzy.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "tables/BXML_Korytarze.h"
#include "tables/OtwarteEdytory.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;

namespace {

// Not owned here: the widget passed as owner is its Qt parent and deletes it. The destructor then
// clears this pointer, so a later command makes a new window instead of using a dead one.
TOKorytarzeED *g_edytor = nullptr; // the main window's one, kept after closing

// Draws the import button's icon at run time: a blue line with one bend at (10, 5) and a dot at
// each end, on a transparent 20 by 20 background.
QPixmap glifImportu()
{
    QPixmap px(20, 20);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 80, 160), 2));
    p.drawLine(4, 15, 10, 5);
    p.drawLine(10, 5, 16, 13);
    p.setBrush(QColor(30, 80, 160));
    p.drawEllipse(QPoint(4, 15), 2, 2);
    p.drawEllipse(QPoint(16, 13), 2, 2);
    return px;
}

} // namespace

// Takes over `tabela` and hands it to `Logika`. The widgets made here mostly get no position;
// `resizeEvent` places them, so a new widget in the right-hand column needs a line there too.
TOKorytarzeED::TOKorytarzeED(QWidget *parent, std::unique_ptr<TOBXML_Korytarze> tabela)
    : QDialog(parent)
    , Logika(std::move(tabela))
{
    setObjectName(QStringLiteral("TOKorytarzeED"));
    setWindowTitle(QStringLiteral("Korytarze"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    Im1 = new QWidget(this);
    Im1->setObjectName(QStringLiteral("Im1"));
    // The popup menus are opened from the mouse release in `eventFilter`, because which one
    // appears depends on what `Logika.MouseUp` returns.
    Im1->setContextMenuPolicy(Qt::NoContextMenu);

    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    QFont gruba = eNazwa->font();
    gruba.setBold(true);
    eNazwa->setFont(gruba);
    // The line edit enforces the table's limit by itself. `QPlainTextEdit` has no such setting, so
    // the description is cut by hand in its `textChanged` handler below.
    eNazwa->setMaxLength(TOBXML_Korytarze::kNazwa);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz korytarz"));
    Button4 = new QPushButton(QStringLiteral("Nowy"), this);
    Button3 = new QPushButton(QStringLiteral("Usuń"), this);
    Button7 = new QPushButton(QStringLiteral("Nowy na bazie adresów"), this);
    Label4 = new QLabel(QStringLiteral("Szerokość korytarza"), this);
    eMaxD = new QLineEdit(this);
    eMaxD->setObjectName(QStringLiteral("eMaxD"));
    Label5 = new QLabel(QStringLiteral("m"), this);
    Label6 = new QLabel(QStringLiteral("Kolor:"), this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(40, 18);
    Image1->setCursor(Qt::PointingHandCursor);
    // A `QLabel` has no clicked signal; the colour swatch gets its click through `eventFilter`.
    Image1->installEventFilter(this);
    Label2 = new QLabel(QStringLiteral("Długość trasy:"), this);
    lTrasaDystans = new QLabel(this);
    Label7 = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("Opis:"), this);
    eOpis = new QPlainTextEdit(this);
    eOpis->setObjectName(QStringLiteral("eOpis"));
    bSzukAdr = new QPushButton(QStringLiteral("Szukaj adresu"), this);
    bPokAdr = new QPushButton(QStringLiteral("Pokaż adres"), this);
    bPokObs = new QPushButton(QStringLiteral("Pokaż obszar"), this);
    gbWstaw = new QGroupBox(QStringLiteral("Ręczne dodawanie punktów: "), this);
    sbWstawPocz = new QToolButton(gbWstaw);
    sbWstawPocz->setText(QStringLiteral("Dodawaj na początek"));
    sbWstawKon = new QToolButton(gbWstaw);
    sbWstawKon->setText(QStringLiteral("Dodawaj na koniec"));
    for (QToolButton *b : {sbWstawPocz, sbWstawKon}) {
        b->setCheckable(true);
        b->setFixedWidth(kPasek - 20);
    }
    auto *lw = new QVBoxLayout(gbWstaw);
    lw->setContentsMargins(4, 4, 4, 4);
    lw->addWidget(sbWstawPocz);
    lw->addWidget(sbWstawKon);
    BitBtn1 = new QToolButton(this);
    BitBtn1->setIcon(glifImportu());
    BitBtn1->setToolTip(QStringLiteral("Import trasy z Map&Guide"));
    BitBtn7 = new QToolButton(this);
    BitBtn7->setText(QStringLiteral("?"));
    BitBtn7->setToolTip(QStringLiteral("Pomoc"));
    Button5 = new QPushButton(QStringLiteral("Synchronizacja z serwerem"), this);
    bZast = new QPushButton(QStringLiteral("Zastosuj"), this);
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button6 = new QPushButton(QStringLiteral("Anuluj"), this);
    for (QPushButton *b : {Button7, bSzukAdr, bPokAdr, bPokObs, Button5, bZast})
        b->setFixedWidth(kPasek - 10);
    // Two of these stand side by side in a column 190 wide. With `kPasek` at 200 each is (200 -
    // 15) / 2 = 92 pixels, which leaves a gap of 6 between them.
    for (QPushButton *b : {Button2, Button6, Button4, Button3})
        b->setFixedWidth((kPasek - 15) / 2);

    // the map panel in the paint box
    Mapa = new TOMapaWektorowa_Mapa(this);
    Mapa->Forma = this;
    Mapa->Pole = Im1;
    TMapaWektorowa_MapaLogika &m = Mapa->Logika();
    // Draws the corridor on top of the map picture once the panel has drawn it. The bitmap is
    // looked up at each call, not captured, so a replaced bitmap does no harm.
    m.PoRysowaniu = [this] { Logika.RysujKorytarz(Mapa->Logika().Bitmapa); };
    // Lets the panel ask for the corridor's extent. The four references are filled by the logic,
    // and the result tells the panel whether to use them.
    m.Granice = [this](double &dl1, double &szer1, double &dl2, double &szer2) {
        return Logika.ZakresKorytarza(dl1, szer1, dl2, szer2);
    };
    Mapa->Osadz();
    // after the panel's filter: this one sees the paint box's events first
    Im1->installEventFilter(this);

    // the panel's engine asked each time: the panel may make a new one when it is embedded again
    Logika.widok.naPiksel = [this](const GeoPoint &g) { return Mapa->Logika().Mapa().PunktGeoNaPiksel(g); };
    Logika.widok.liniowo = [this](const GeoPoint &g) {
        TOMapaWektorowa &s = Mapa->Logika().Mapa();
        return QPoint(s.DlugoscNaX(g.lon), s.SzerokoscNaY(g.lat));
    };
    // The opposite direction of `liniowo`. `GeoPoint` takes latitude first, so y is converted
    // before x; swapping the two would still compile.
    Logika.widok.zPiksela = [this](QPoint p) {
        TOMapaWektorowa &s = Mapa->Logika().Mapa();
        return GeoPoint{s.YNaSzerokosc(p.y()), s.XNaDlugosc(p.x())};
    };
    // Only stores the new centre; nothing is redrawn here, so the caller has to ask for a redraw
    // as well.
    Logika.ustawSrodek = [this](const GeoPoint &g) {
        Mapa->Logika().SrodekSzer = g.lat;
        Mapa->Logika().SrodekDl = g.lon;
    };
    Logika.uslugi.zapytajNazwe = [this](const QString &caption, const QString &text, int max) {
        return TOWprowadzTekst::Zapytaj(this, caption, text, max);
    };
    Logika.uslugi.wybierzMiejsce = [this](int n) {
        TOKorytarzWstawPunkt d(n, this);
        d.exec();
        return d.Wynik;
    };
    Logika.uslugi.polaZmienione = [this] { OdswiezPola(); };
    // Only sets a value on the panel and draws nothing itself, so calling it several times in a
    // row is cheap. `nowaMapa` below calls the panel's drawing directly.
    Logika.uslugi.odswiezMape = [this] { Mapa->Logika().OdliczanieRozmiaru = 1; };
    Logika.uslugi.pokazCalosc = [this] { Mapa->PokazCalosc(); };
    Logika.uslugi.nowaMapa = [this] { Mapa->Rysuj(true); };
    // Starting a running `QTimer` restarts it, so repeated calls lead to one tick, counted from
    // the last call.
    Logika.uslugi.startTimera = [this](int ms) {
        TiPokazAll.setInterval(ms);
        TiPokazAll.start();
    };
    Logika.uslugi.oknoWidoczne = [this] { return isVisible(); };
    TiPokazAll.setSingleShot(true);
    connect(&TiPokazAll, &QTimer::timeout, this, [this] {
        // The interval is cleared before the logic runs. Done afterwards, it would wipe out the
        // delay of a timer started again from inside `TickPokazCalosc`.
        TiPokazAll.setInterval(0);
        Logika.TickPokazCalosc();
    });

    zbudujMenu();

    // `m_ustawianie` tells typing from filling by `OdswiezPola`. Without the test, a stored name
    // longer than `kNazwa` would be cut by the field and the cut text written back into `Logika`
    // just by being displayed.
    connect(eNazwa, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_ustawianie)
            Logika.Nazwa = t;
    });
    connect(eMaxD, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_ustawianie)
            Logika.Szerokosc = t;
    });
    // The width reaches the logic with each keystroke, but the map is refreshed only when the
    // field is left or Enter is pressed, so half-typed numbers do not trigger redraws.
    connect(eMaxD, &QLineEdit::editingFinished, this, [this] { Logika.uslugi.odswiezMape(); });
    connect(eOpis, &QPlainTextEdit::textChanged, this, [this] {
        if (m_ustawianie)
            return;
        QString t = eOpis->toPlainText();
        // Cuts text that is too long, for example after a paste. The flag keeps `setPlainText`
        // from running this handler again inside itself, and the cursor is moved because
        // `setPlainText` puts it back at the start. The shortened text is then stored below in the
        // normal way.
        if (t.size() > TOBXML_Korytarze::kOpis) {
            t.truncate(TOBXML_Korytarze::kOpis);
            m_ustawianie = true;
            eOpis->setPlainText(t);
            eOpis->moveCursor(QTextCursor::End);
            m_ustawianie = false;
        }
        Logika.Opis = t;
    });
    eNazwa->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Logika.Wybierz(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Logika.Nowy(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Logika.Usun(); });
    connect(bZast, &QPushButton::clicked, this, [this] { Logika.bZast(); });
    // The logic may refuse, and then the window stays open. `Button6` below closes without asking
    // it.
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (Logika.Zamknij())
            close();
    });
    connect(Button6, &QPushButton::clicked, this, [this] { close(); });
    connect(Button5, &QPushButton::clicked, this, [this] { synchronizacja(); });
    connect(Button7, &QPushButton::clicked, this, [this] { nowyNaBazieAdresow(); });
    connect(BitBtn1, &QToolButton::clicked, this, [this] { Logika.ImportTrasy(); });
    connect(BitBtn7, &QToolButton::clicked, this, [] {
        // The document viewer belongs to the main window; without one the button does nothing.
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial22.pdf"));
    });
    // The two buttons exclude each other, yet both may be off, so each switches off only its
    // partner. Unchecking the partner fires that button's own `toggled`, which clears its flag in
    // `Logika`; the flag needs no clearing here.
    connect(sbWstawPocz, &QToolButton::toggled, this, [this](bool on) {
        Logika.WstawNaPoczatek = on;
        if (on)
            sbWstawKon->setChecked(false);
    });
    connect(sbWstawKon, &QToolButton::toggled, this, [this](bool on) {
        Logika.WstawNaKoniec = on;
        if (on)
            sbWstawPocz->setChecked(false);
    });
    // The search returns 0 on success and fills latitude, then longitude. On any other result the
    // logic still gets the call, with an empty value, so it can react to a failed search. The
    // selection is dropped first in both cases.
    connect(bSzukAdr, &QPushButton::clicked, this, [this] {
        Logika.Zaznaczony = {};
        double szer = 0, dl = 0;
        const bool ok = Mapa->Logika().Mapa().SzukajAdresu(szer, dl) == 0;
        Logika.Wyszukano(ok ? std::optional<GeoPoint>(GeoPoint{szer, dl}) : std::nullopt);
    });
    connect(bPokAdr, &QPushButton::clicked, this, [this] {
        Logika.Zaznaczony = {};
        double szer = 0, dl = 0;
        const bool ok = Mapa->Logika().Mapa().GeokodujZapisanyAdres(szer, dl) == 0;
        Logika.Wyszukano(ok ? std::optional<GeoPoint>(GeoPoint{szer, dl}) : std::nullopt);
    });
    connect(bPokObs, &QPushButton::clicked, this, [this] { pokazObszar(); });

    resize(1100, 700);
    OdswiezPola();
}

// Other windows make editors of their own and free them; the test keeps their destruction from
// clearing the pointer to the main window's one.
TOKorytarzeED::~TOKorytarzeED()
{
    if (g_edytor == this)
        g_edytor = nullptr;
}

// Captions and actions are matched by position alone: entry i of `PozycjeMenuOgolnego` runs
// `akcje[i]`. The two lists must keep the same order, and there may be no more captions than the
// 13 actions. Inserting an entry also shifts the indexes tested in the loop.
void TOKorytarzeED::zbudujMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QStringList t = TKorytarzeEDLogika::PozycjeMenuOgolnego();
    const std::function<void()> akcje[] = {
            [this] { Logika.PoczatekTrasy(); },
            [this] { Logika.KoniecTrasy(); },
            [this] { Logika.PunktPosredni(); },
            [this] { Logika.PrzeliczMenu(false); },
            [this] { Logika.PrzeliczMenu(true); },
            [this] { Logika.UsunTrase(); },
            [this] { Logika.DodajNaPoczatek(); },
            [this] { Logika.DodajWSrodek(); },
            [this] { Logika.DodajNaKoniec(); },
            [this] { Logika.KopiujTrase(); },
            [this] { Logika.WstawJakoNowa(); },
            [this] { Logika.WstawNaKoniecIstniejacej(); },
            [this] { Logika.WstawNaPoczatekIstniejacej(); },
    };
    for (int i = 0; i < t.size(); ++i) {
        // Separators split the menu into the route itself (0 to 5), adding points (6 to 8) and
        // copying or pasting a route (9 to 12).
        if (i == 6 || i == 9)
            PopupMenu1->addSeparator();
        QAction *a = PopupMenu1->addAction(t[i]);
        // `connect` keeps its own copy of the function, so the local array may go away when this
        // method returns.
        connect(a, &QAction::triggered, this, akcje[i]);
        // Entries 2 and 7 are remembered because `PrzygotujMenuOgolne` changes them at each
        // opening: the caption of the first and the enabled state of the second.
        if (i == 2)
            Punktporednitrasy1 = a;
        if (i == 7)
            Dodajpunkt1 = a;
    }
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    connect(PopupMenu2->addAction(QStringLiteral("Usuń punkt")), &QAction::triggered, this,
            [this] { Logika.UsunPunkt(); });
}

// Must run right before `PopupMenu1` opens, since both values come from the logic's state at that
// moment and are not kept up to date in between.
void TOKorytarzeED::PrzygotujMenuOgolne(QPoint kursor)
{
    Punktporednitrasy1->setText(Logika.OtworzMenuOgolne(kursor));
    Dodajpunkt1->setEnabled(Logika.SrodekDostepny());
}

// Copies the logic's values into the widgets. Text is set only where it differs, because setting
// it again would move the cursor while the user is typing. The flag is a plain bool, not a
// counter, so this must not be called from inside another section that sets it.
void TOKorytarzeED::OdswiezPola()
{
    m_ustawianie = true;
    if (eNazwa->text() != Logika.Nazwa)
        eNazwa->setText(Logika.Nazwa);
    if (eMaxD->text() != Logika.Szerokosc)
        eMaxD->setText(Logika.Szerokosc);
    if (eOpis->toPlainText() != Logika.Opis)
        eOpis->setPlainText(Logika.Opis);
    lTrasaDystans->setText(Logika.TekstDlugosci);
    Label7->setText(Logika.TekstPunktow);
    m_ustawianie = false;
    pomaluj();
}

void TOKorytarzeED::pomaluj()
{
    // the swatch: the colour inside a black frame
    QPixmap px(Image1->size());
    px.fill(toQColor(Logika.Kolor));
    QPainter p(&px);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given size: for the 40 by 18 label, a
    // rectangle of 39 by 17 covers columns 0 to 39 and rows 0 to 17. With the full size, the right
    // and bottom edges would fall outside the pixmap.
    p.drawRect(0, 0, px.width() - 1, px.height() - 1);
    // Painting has to end before the pixmap is handed on, as Qt does not expect a pixmap to be
    // shared while a painter is active on it.
    p.end();
    Image1->setPixmap(px);
}

void TOKorytarzeED::image1Click()
{
    const QColor c = QColorDialog::getColor(toQColor(Logika.Kolor), this);
    // An invalid colour means the colour dialog was cancelled; the old one then stays.
    if (!c.isValid())
        return;
    Logika.Kolor = fromQColor(c);
    pomaluj();
    Logika.uslugi.odswiezMape();
}

// Uses the common area selection window, so its earlier choices, both check boxes and the mode are
// set anew before each use. The results are read as soon as `Pokaz` returns and passed on whatever
// they are; it is up to `WybranoObszar` to judge `Wynik`.
void TOKorytarzeED::pokazObszar()
{
    TOWyborObszarow *w = OWyborObszarow();
    if (!w)
        return;
    w->Logika.WyczyscWybrane();
    w->cbObszar->setChecked(true);
    w->cbStrefa->setChecked(true);
    w->Logika.Tryb = 'P';
    w->Logika.RodzajObszarow = 0; // local ids: an earlier caller may have left server ids on
    w->Pokaz();
    Logika.WybranoObszar(w->Logika.Wynik, w->Logika.WynikX1, w->Logika.WynikY1, w->Logika.WynikX2,
                         w->Logika.WynikY2);
}

void TOKorytarzeED::nowyNaBazieAdresow()
{
    TOKorytarzTworzenieObszAdr okno(this);
    okno.exec();
    if (okno.Logika.OK != 1)
        return;
    // A reference into the dialog, not a copy: `okno` must live until the corridor is saved.
    const TKorytarzTworzenieObszAdrLogika &l = okno.Logika;
    std::int32_t id = 0;
    // The new corridor is shown only when the save succeeded and also gave an id; `id` starts at 0
    // to make that test possible.
    if (Logika.ZapiszNowyKorytarz(l.Start, l.Koniec, l.Posrednie, l.Trasa, nullptr, id) && id != 0)
        Logika.PokazKorytarzId(id);
}

// The dialog works directly on this editor's table, so it can remove the very record that
// `Logika.Biezacy` points to. That is why the pointer is looked up again afterwards.
void TOKorytarzeED::synchronizacja()
{
    TOKorytarze_Synchro okno(Logika.Tabela(), this);
    okno.exec();
    // the list may have lost corridors: the current one must still be in the table
    if (Logika.Biezacy && Logika.Tabela().PozycjaRekordu(Logika.Biezacy) < 0) {
        // Cleared before `PokazKorytarz`, which would otherwise work with a record no longer in
        // the table.
        Logika.Biezacy = nullptr;
        Logika.PokazKorytarz();
        Logika.uslugi.odswiezMape();
    }
}

void TOKorytarzeED::ulozOkno()
{
    velmo::placeUnderMainWindow(this);
}

// A spontaneous show comes from the window system, as when a minimised window is restored; it must
// not load the corridors again over unsaved edits. A real opening resets what the kept window
// remembers from last time, and calls `Logika.Pokaz` last, when the window is placed and
// registered.
void TOKorytarzeED::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Held from show to hide, not for the object's lifetime, because the window is kept after
    // closing and would otherwise count as open for good.
    m_otwarty = std::make_unique<ZnacznikOtwartegoEdytora>(otwarteEdytory().OtwartaEdycjaKorytarzy);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // Unchecking also clears the matching flags in `Logika` through `toggled`, so the window never
    // opens in manual insertion mode.
    sbWstawPocz->setChecked(false);
    sbWstawKon->setChecked(false);
    ulozOkno();
    Mapa->Logika().OdliczanieRozmiaru = 2;
    Logika.Pokaz();
}

void TOKorytarzeED::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimising is a spontaneous hide: the editor stays marked as open and keeps its place on the
    // window bar.
    if (event->spontaneous())
        return;
    m_otwarty.reset();
    velmo::unregisterFromWindowBar(this);
}

// Lays out everything by hand from the window's size. At 1100 by 700 the column starts at x = 900
// and is 190 wide: the name field ends at 1060 and the button beside it takes 1064 to 1090.
void TOKorytarzeED::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // the right-hand column is wider than the map side's 170 pixels, so that the captions fit
    // this platform's fonts; everything else keeps its place relative to it
    const int W = width(), H = height();
    // The lower bound of 10 keeps the map's size positive in a very small window, for example one
    // narrower than 215.
    Im1->setGeometry(0, 0, std::max(10, W - kPasek - 5), std::max(10, H - 35));
    const int x = W - kPasek;
    const int w = kPasek - 10;
    eNazwa->setGeometry(x, 8, w - 30, 22);
    SpeedButton1->setGeometry(x + w - 26, 8, 26, 22);
    Button4->move(x, 36);
    Button3->move(x + w - Button3->width(), 36);
    Button7->move(x, 64);
    Label4->move(x, 96);
    eMaxD->setGeometry(x, 114, 85, 22);
    Label5->move(Label4->x() + 90, 117);
    Label6->move(x, 146);
    Image1->move(x + 40, 145);
    Label2->move(x, 172);
    lTrasaDystans->setGeometry(x + 90, 172, 70, 16);
    Label7->setGeometry(x, 190, 100, 16);
    Label3->move(x, 212);
    eOpis->setGeometry(x, 230, w, 110);
    // From here to the help button, positions hang on `eOpis`, so moving or resizing the
    // description means checking these offsets too.
    bSzukAdr->move(eOpis->x(), eOpis->y() + 145);
    bPokAdr->move(eOpis->x(), bSzukAdr->y() + 25);
    bPokObs->move(eOpis->x(), bSzukAdr->y() + 50);
    gbWstaw->setGeometry(eOpis->x(), bSzukAdr->y() + 80, w, 80);
    BitBtn1->setGeometry(x, gbWstaw->y() + 88, 26, 26);
    BitBtn7->setGeometry(x + 32, gbWstaw->y() + 88, 26, 26);
    // The last buttons are measured from the bottom edge, so they follow the window's height while
    // the fields above stay put.
    Button5->move(x, H - 95);
    bZast->move(x, H - 60);
    Button2->move(x, H - 32);
    Button6->move(x + w - Button6->width(), H - 32);
    // Comes after `Im1` has its new geometry, as the panel's own buttons lie within it; the
    // refresh then lets the map fit the new size.
    Mapa->UlozPrzyciski();
    Logika.uslugi.odswiezMape();
}

// Returning true stops an event here; false lets it go on to the map panel's filter and to the
// widget. `Im1` is handled by event type, the other watched widgets only for the click or double
// click they need.
bool TOKorytarzeED::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        image1Click();
        return true;
    }
    if (watched == eNazwa && event->type() == QEvent::MouseButtonDblClick) {
        Logika.Wybierz();
        return true;
    }
    if (watched != Im1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        // Read before `MouseDown`, which can switch manual insertion off on a right click. The
        // return value below must reflect the mode at the moment of the press, or that click would
        // reach the panel as well.
        const bool reczne = Logika.WstawNaKoniec || Logika.WstawNaPoczatek;
        // Gets both the position stored in the event and the cursor's present one, which can
        // differ if the mouse has moved on meanwhile.
        Logika.MouseDown(e->button(), p, Im1->mapFromGlobal(QCursor::pos()));
        // the manual point buttons follow a right click that released them
        sbWstawKon->setChecked(Logika.WstawNaKoniec);
        sbWstawPocz->setChecked(Logika.WstawNaPoczatek);
        return reczne; // otherwise the panel takes the press as well
    }
    case QEvent::MouseButtonRelease: {
        // The menus below run their own event loop, in which another release can arrive before
        // this one is finished. `Zajety` swallows it, so handling never nests.
        if (Logika.Zajety)
            return true;
        auto *e = static_cast<QMouseEvent *>(event);
        Logika.Zajety = true;
        const QPoint p = e->position().toPoint();
        // The panel is called by hand because returning true hides the release from its filter. It
        // goes first, so the logic chooses the menu after the panel has finished with the mouse.
        Mapa->MapaMouseUp(e->button(), p.x(), p.y());
        const TKorytarzeEDLogika::Menu menu = Logika.MouseUp(e->button());
        if (menu == TKorytarzeEDLogika::Menu::Punktu) {
            PopupMenu2->exec(Im1->mapToGlobal(p));
        } else if (menu == TKorytarzeEDLogika::Menu::Ogolne) {
            PrzygotujMenuOgolne(Im1->mapFromGlobal(QCursor::pos()));
            PopupMenu1->exec(Im1->mapToGlobal(p));
        }
        // A chosen menu action runs inside `exec`, so it is still covered by `Zajety`; the flag
        // falls only after the action and the menu are done.
        Logika.Zajety = false;
        return true;
    }
    case QEvent::ContextMenu:
        return true; // the paint box has no menu of its own
    // Painting, mouse moves and the wheel are left to the panel.
    default:
        return false;
    }
}

// ---- "Wstaw przed" ---------------------------------------------------------------------------

TOKorytarzWstawPunkt::TOKorytarzWstawPunkt(int n, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOKorytarzWstawPunkt"));
    setWindowTitle(QStringLiteral("Wstaw przed"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    ListBox1 = new QListWidget(this);
    // The row is also the result. With n = 3 the list holds 1, 2, 3 and the closing entry: a
    // double click on "1" gives 0, on "3" gives 2, and on the last entry gives 3, the position
    // after all points.
    for (int i = 1; i <= n; ++i)
        ListBox1->addItem(QString::number(i));
    ListBox1->addItem(QStringLiteral("Dodaj na koniec"));
    lay->addWidget(ListBox1);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *it) {
        Wynik = ListBox1->row(it);
        accept();
    });
    resize(160, 220);
}

void TOKorytarzWstawPunkt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reset at each showing, so a dialog closed without a double click cannot return an earlier
    // choice.
    Wynik = -1;
}

// ---- "Synchronizacja" ------------------------------------------------------------------------

TOKorytarze_Synchro::TOKorytarze_Synchro(TOBXML_Korytarze &tabela, QWidget *parent,
                                         TKorytarzeSynchroLogika::TUslugi uslugi)
    : QDialog(parent)
    , Logika(tabela, std::move(uslugi))
{
    setObjectName(QStringLiteral("TOKorytarze_Synchro"));
    setWindowTitle(QStringLiteral("Synchronizacja"));
    setModal(true);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(5, 5, 8, 8);
    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    // Cells are computed on demand from the logic rather than stored. Row 0 is the heading and
    // takes only its text; data rows count from 1 and also get a background.
    ModelEkranu->Ustaw(1, 1, [this](int, int wiersz, TKomorkaDruku &k) {
        k.Tekst = Logika.TekstKomorki(wiersz);
        if (wiersz == 0)
            return;
        k.Tlo = Logika.TloWiersza(wiersz);
        k.Kolor = kKolorCzarny;
    });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setSelectionShade(100); // marked rows show their own darker colour
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(16);
    // Two filters are needed because mouse presses go to the viewport, while key events go to the
    // table itself.
    t->viewport()->installEventFilter(this);
    t->installEventFilter(this);
    Ekran->applyLayout();
    t->setColumnWidth(0, 801);
    lay->addWidget(Ekran, 1);

    auto *przyciski = new QVBoxLayout();
    Button4 = new QPushButton(QStringLiteral("Zaznacz niezsynchronizowane"), this);
    bZaznaczALL = new QPushButton(QStringLiteral("Zaznacz wszystkie"), this);
    bOdznaczALL = new QPushButton(QStringLiteral("Odznacz wszystkie"), this);
    Button1 = new QPushButton(QStringLiteral("Eksportuj wybrane na serwer ->"), this);
    Button5 = new QPushButton(QStringLiteral("Importuj z serwera <-"), this);
    Button2 = new QPushButton(QStringLiteral("Kasuj wybrane i usuń z serwera"), this);
    Button3 = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {Button4, bZaznaczALL, bOdznaczALL}) {
        b->setMinimumWidth(190);
        przyciski->addWidget(b);
    }
    przyciski->addSpacing(16);
    for (QPushButton *b : {Button1, Button5, Button2}) {
        b->setMinimumWidth(190);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    Button3->setMinimumWidth(190);
    przyciski->addWidget(Button3);
    lay->addLayout(przyciski);

    Logika.WierszeZmienione = [this] { pokazWiersze(); };
    Logika.wybierz = [this, t](int wiersz) {
        if (wiersz >= 1)
            t->setCurrentIndex(ModelEkranu->index(wiersz - 1, 0));
    };
    connect(Button4, &QPushButton::clicked, this, [this] { Logika.ZaznaczNiezsynchronizowane(); });
    connect(bZaznaczALL, &QPushButton::clicked, this, [this] { Logika.ZaznaczWszystkie(true); });
    connect(bOdznaczALL, &QPushButton::clicked, this, [this] { Logika.ZaznaczWszystkie(false); });
    connect(Button1, &QPushButton::clicked, this, [this] { Logika.Eksportuj(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Logika.Importuj(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Logika.Usun(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after `setModel`, which gives the view a new selection model; a connection made
    // earlier would stay on the old one. The view's row is mapped to the source row, as sorting
    // can make them differ, then raised by one: source row 4 is row 5 for the logic.
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid())
                    Logika.WyborWiersza(Ekran->proxy()->mapToSource(i).row() + 1);
            });
    connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        Logika.DwuKlik(Ekran->proxy()->mapToSource(i).row() + 1);
    });
    resize(1040, 620);
}

TOKorytarze_Synchro::~TOKorytarze_Synchro() = default;

void TOKorytarze_Synchro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Logika.Pokaz();
}

// The grid keeps at least one row, so with an empty list the logic still supplies the text of row
// 1. When the count is unchanged, only the contents are refreshed.
void TOKorytarze_Synchro::pokazWiersze()
{
    const int n = std::max<int>(int(Logika.Lista().size()), 1);
    if (ModelEkranu->LiczbaWierszy() != n)
        ModelEkranu->UstawLiczbeWierszy(n);
    else
        ModelEkranu->Odswiez();
}

bool TOKorytarze_Synchro::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(event);
        const QModelIndex i = t->indexAt(m->position().toPoint());
        // A press below the last row has no valid index and is reported as -1.
        const int w = i.isValid() ? Ekran->proxy()->mapToSource(i).row() + 1 : -1;
        Logika.MyszWcisnieta(m->button() == Qt::RightButton, w);
    } else if (watched == t && event->type() == QEvent::KeyRelease) {
        Logika.KlawiszZwolniony();
    }
    // Neither event is consumed here. The logic therefore hears of a press before the table
    // handles it and changes the current row.
    return QDialog::eventFilter(watched, event);
}

// ---- registration ----------------------------------------------------------------------------

namespace velmo {

// The factory makes the editor on the first call and returns the same one later, so `owner`
// matters only that first time.
void registerCorridorEditorWindow()
{
    registerCommandWindow(QStringLiteral("TOKorytarzeED"), [](QWidget *owner) -> QWidget * {
        if (!g_edytor)
            g_edytor = new TOKorytarzeED(owner);
        return g_edytor;
    });
}

void przeladujEdytorKorytarzy()
{
    // An editor not yet made is skipped rather than created. The newer editor is told in either
    // case.
    if (g_edytor)
        g_edytor->Logika.PrzeladujKorytarze();
    przeladujEdytorKorytarzyNW();
}

} // namespace velmo
