/*
 * Shows one vehicle's live state in a tool window, with the decisions left to m_logika and the
 * drawing done here. UstawPojazd() loads the vehicle and chooses its gauges, NowyStanPojazdu()
 * passes incoming states to the logic, and a 500 ms timer pulls the result from Odswiez() into the
 * widgets. Button and menu actions go to m_logika or to hooks supplied by other parts of the
 * program. The logic reaches the program through a table of functions, which a caller can replace
 * through the second constructor. Closing stops the timer and takes the window off the window bar
 * and out of the tracking registry.
 */
#include "tracking/ui/PojazdVL.h"

#include "core/Cp1250.h"
#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "core/Oglowny.h"
#include "server/TransmisjaDev.h"
#include "server/ZrodloPojazdow.h"
#include "shell/GeneratorDzwiekow.h"
#include "shell/Ikony.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "tracking/NW_OknaZewnetrzne.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The program's own services: the vehicle base, the relay, the name caches, the server commands.
TPojazdVLLogika::TUslugi uslugiProgramu()
{
    // The functions look up the global objects when they are called, not when the table is made,
    // so a service that is created or removed later is noticed. The tests for null inside them
    // must stay for the same reason.
    TPojazdVLLogika::TUslugi u;
    u.pojazdBazy = [](std::int32_t id) -> std::optional<TPojazdVLLogika::TDaneBazy> {
        const auto z = velmo::zrodloPojazdow();
        const auto p = z ? z->PojazdWgId(id) : std::nullopt;
        if (!p)
            return std::nullopt;
        // The values are matched by position, so their order must follow the fields of TDaneBazy.
        // The fourth is left empty because this source supplies nothing for it. The registration
        // is cut to 10 characters and the make to 20; shorter texts pass unchanged.
        return TPojazdVLLogika::TDaneBazy{p->SN, p->Nazwa, p->Rejestracja.left(10), QString(),
                                         p->Marka.left(20)};
    };
    u.stanPojazdu = [](std::int32_t id) -> std::optional<TStanPojazdu> {
        const TStanPojazdu *s = OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        // Returns a copy, so the logic keeps no pointer into the data held by OTransmisjaDev.
        return s ? std::optional<TStanPojazdu>(*s) : std::nullopt;
    };
    u.wlaczOdpytywanie = [](std::int32_t) {
        // The vehicle id is ignored: polling is switched on as a whole, not for one vehicle.
        if (OTransmisjaDev)
            OTransmisjaDev->WlaczOdpytywanie();
    };
    u.komunikaty = [](const TStanPojazdu &w, std::vector<TRekKomunikatDoWyswietlenia> &l) {
        TransmisjaDev::KopiujPozycjeStanu(w.Komunikaty, l, nullptr);
    };
    u.wejsciaWirtualne = [](std::int32_t sn, std::uint32_t we, std::vector<TRekKomunikatDoWyswietlenia> &l) {
        if (OCacheDanychB)
            OCacheDanychB->AlarmyWejscWirtualnych(sn, we, l);
    };
    u.kierowca = [](std::int32_t id, std::int32_t k) {
        // Driver number 0 gives an empty name without asking the cache.
        return OCacheDanychB && k ? OCacheDanychB->NazwaKierowcyPojazdu(id, k) : QString();
    };
    u.korektaLicznika = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->KorektaLicznika(id) : 0;
    };
    u.ustawKorekteLicznika = [](std::int32_t id, std::int32_t k) {
        if (OCacheDanychB)
            OCacheDanychB->UstawKorekteLicznika(id, k);
    };
    u.dzwiek = [](const QString &p) {
        if (OGeneratorDzwiekow)
            OGeneratorDzwiekow->OdtworzDzwiek(p);
    };
    u.komunikat = [](const QString &t, const QString &c) { velmo::ui().showMessage(t, c); };
    u.podajTekst = [](const QString &pytanie, int maks, bool maskowany) -> std::optional<QString> {
        // a code is typed unseen
        TOWprowadzTekst d;
        d.setWindowTitle(pytanie);
        d.Edit1->setMaxLength(maks);
        if (maskowany)
            d.Edit1->setEchoMode(QLineEdit::Password);
        // exec() runs its own event loop, so the 500 ms timer of the vehicle window keeps firing
        // while the user types.
        d.exec();
        // Anything but an accepted dialog gives nullopt. An accepted empty field gives an empty
        // string instead, so the caller can tell the two apart.
        if (d.Wynik != 1)
            return std::nullopt;
        return d.Edit1->text();
    };
    u.wyslijSMSZgloszenia = [](std::int32_t id) {
        if (OTransmisjaDev)
            OTransmisjaDev->WyslijSMSZgloszenia(id, false);
    };
    // Without ODostepXML the result is 255, and korektaLKM below answers the same way, so the
    // logic gets a number even when no command was sent.
    u.wybudzenie = [](std::int32_t sn) { return ODostepXML ? ODostepXML->WybudzUrzadzenie(sn) : 255; };
    u.korektaLKM = [](std::int32_t sn, std::int64_t km) {
        return ODostepXML ? ODostepXML->KorektaLicznikaKm(sn, std::int32_t(km)) : 255;
    };
    u.naczepa = [](std::int32_t sn, bool wlacz) { return NWPomocniczeSrv::NaczepaWlaczObsluge(sn, wlacz); };
    u.kodSerwisowy = [] { return oglowny ? oglowny->ConfigCfg.KodSerwisowyNaczepy : QString(); };
    return u;
}

QLCDNumber *lcd(QWidget *p, const char *nazwa, int cyfry)
{
    auto *l = new QLCDNumber(cyfry, p);
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setSegmentStyle(QLCDNumber::Flat);
    l->setMinimumHeight(26);
    return l;
}

QLabel *etykieta(QWidget *p, const QString &t, const char *nazwa = nullptr)
{
    auto *l = new QLabel(t, p);
    if (nazwa)
        l->setObjectName(QString::fromLatin1(nazwa));
    return l;
}

} // namespace

// Binds the window to the running program; the other constructor does all the work with whatever
// services it is given.
TOPojazdVL::TOPojazdVL(QWidget *parent) : TOPojazdVL(uslugiProgramu(), parent) {}

TOPojazdVL::TOPojazdVL(TPojazdVLLogika::TUslugi uslugi, QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("OPojazdVL"));
    setWindowTitle(QStringLiteral("Pojazd"));
    setAttribute(Qt::WA_DeleteOnClose, false); // the registry frees it after it unregistered
    // the window's texts from its language file; a missing file leaves the built-in captions
    auto slownik = std::make_shared<PomoceVL::Slownik>();
    PomoceVL::SlownikWczytaj(*slownik, QStringLiteral("pojazd.txt"));
    // The function holds the shared pointer, so the dictionary lives on with the logic after this
    // constructor ends. A text function that the caller has already set is kept.
    if (!uslugi.tekst)
        uslugi.tekst = [slownik](const QString &k) { return PomoceVL::SlownikTekst(*slownik, k); };
    // An empty text means the key has no translation, so the caption set in zbuduj() stays.
    const auto napis = [&](const char *k, QWidget *w, auto ustaw) {
        const QString t = PomoceVL::SlownikTekst(*slownik, QString::fromLatin1(k));
        if (!t.isEmpty())
            ustaw(w, t);
    };
    // The table is moved into the logic and must not be used below this line. It has to be
    // complete by now, including tekst.
    m_logika = std::make_unique<TPojazdVLLogika>(std::move(uslugi));
    // Has to run before the captions are applied: GMapa, GEdycja and GWielpoz are passed as
    // pointers, and they exist only after this call.
    zbuduj();
    const auto tytul = [](QWidget *w, const QString &t) { w->setWindowTitle(t); };
    const auto przycisk = [](QWidget *w, const QString &t) { static_cast<QPushButton *>(w)->setText(t); };
    napis("TytulOkna", this, tytul);
    napis("GMapa", GMapa, przycisk);
    napis("GEdycja", GEdycja, przycisk);
    napis("GWielpoz", GWielpoz, przycisk);
    // The keys are matched to tabs by index, so they must follow the order of the first three
    // addTab() calls in zbuduj(): Opis, Info, Dane. A tab inserted before them would shift the
    // captions.
    const char *strony[] = {"lcapopis", "lcapinfo", "lcapdane"};
    for (int i = 0; i < 3; ++i) {
        const QString t = PomoceVL::SlownikTekst(*slownik, QString::fromLatin1(strony[i]));
        if (!t.isEmpty())
            Strony->setTabText(i, t);
    }
    // The tick handler uses m_logika and nearly all the widgets without checking them, so the
    // timer comes after both are in place.
    Tim500ms = new QTimer(this);
    Tim500ms->setInterval(500);
    connect(Tim500ms, &QTimer::timeout, this, &TOPojazdVL::Tim500msTimer);
    Tim500ms->start();
}

TOPojazdVL::~TOPojazdVL() = default;

// Creates and lays out the widgets, then connects them. The handlers capture this and reach
// m_logika only when something is clicked, so no vehicle needs to be loaded yet.
void TOPojazdVL::zbuduj()
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);
    auto *gora = new QHBoxLayout;
    ePojazd = new QLineEdit(this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    GWyb = new QPushButton(QStringLiteral("..."), this);
    GWyb->setObjectName(QStringLiteral("GWyb"));
    GWyb->setEnabled(false); // the vehicle picker of the shell is not reachable from here yet
    lStatus = etykieta(this, QString(), "lStatus");
    lStatus->setMinimumWidth(90);
    QFont f = lStatus->font();
    f.setBold(true);
    lStatus->setFont(f);
    gora->addWidget(etykieta(this, QStringLiteral("Pojazd:")));
    gora->addWidget(ePojazd, 1);
    gora->addWidget(GWyb);
    gora->addWidget(etykieta(this, QStringLiteral("Status:")));
    gora->addWidget(lStatus);
    lay->addLayout(gora);

    auto *zegary = new QGridLayout;
    // Each gauge takes two grid columns: the caption spans both in row 0, with the display and its
    // unit side by side in row 1. Gauge 2, for example, uses columns 4 and 5.
    for (int i = 0; i < 4; ++i) {
        lPozZeg[std::size_t(i)] = etykieta(this, QString());
        // The temporary byte array behind constData() lives until the end of this statement, and
        // lcd() copies the name into a QString before that.
        lcdZeg[std::size_t(i)] = lcd(this, QStringLiteral("lcdZeg%1").arg(i + 1).toLatin1().constData(), 6);
        lPozZegOpis[std::size_t(i)] = etykieta(this, QString());
        zegary->addWidget(lPozZeg[std::size_t(i)], 0, i * 2, 1, 2);
        zegary->addWidget(lcdZeg[std::size_t(i)], 1, i * 2);
        zegary->addWidget(lPozZegOpis[std::size_t(i)], 1, i * 2 + 1);
    }
    lcdkm = lcd(this, "lcdkm", 8);
    lcdKMzer = lcd(this, "lcdKMzer", 6);
    lcdOstaniKontakt = etykieta(this, QString(), "lcdOstaniKontakt");
    zegary->addWidget(etykieta(this, QStringLiteral("Licznik km")), 2, 0, 1, 2);
    zegary->addWidget(lcdkm, 3, 0, 1, 2);
    zegary->addWidget(etykieta(this, QStringLiteral("Licznik dzienny")), 2, 2, 1, 2);
    zegary->addWidget(lcdKMzer, 3, 2, 1, 2);
    zegary->addWidget(etykieta(this, QStringLiteral("Ostatni kontakt")), 2, 4, 1, 2);
    zegary->addWidget(lcdOstaniKontakt, 3, 4, 1, 2);
    lay->addLayout(zegary);

    ImStatus = etykieta(this, QString(), "ImStatus");
    // Room for 16 icons of 16 pixels, each preceded by one pixel, plus a closing border pixel: 1 +
    // 17 * 16 = 273. rysujIkony() and eventFilter() rely on the same step of 17, so the three must
    // change together.
    ImStatus->setFixedSize(1 + 17 * 16, 18);
    // Without mouse tracking, Qt sends move events only while a button is held, and the icon hints
    // would not follow the pointer.
    ImStatus->setMouseTracking(true);
    ImStatus->installEventFilter(this);
    lInfoAlarm = etykieta(this, QString(), "lInfoAlarm");
    auto *ikony = new QHBoxLayout;
    ikony->addWidget(ImStatus);
    ikony->addWidget(lInfoAlarm, 1);
    lay->addLayout(ikony);

    auto *poz = new QHBoxLayout;
    lSzer = etykieta(this, QString(), "lSzer");
    lDlug = etykieta(this, QString(), "lDlug");
    lDataRam = etykieta(this, QString(), "lDataRam");
    LCzasRam = etykieta(this, QString(), "LCzasRam");
    lPLZG = etykieta(this, QString(), "lPLZG");
    lOper = etykieta(this, QString(), "lOper");
    for (QWidget *w : std::initializer_list<QWidget *>{etykieta(this, QStringLiteral("Szer.:")), lSzer,
                                                       etykieta(this, QStringLiteral("Dł.:")), lDlug,
                                                       lDataRam, LCzasRam, lPLZG, lOper})
        poz->addWidget(w);
    poz->addStretch(1);
    lay->addLayout(poz);

    auto *przyciski = new QHBoxLayout;
    Button8 = new QPushButton(QStringLiteral("Notatka"), this);
    Button9 = new QPushButton(QStringLiteral("Aktywuj"), this);
    Button9->setToolTip(QStringLiteral("Zmienia stan pojazdu z czuwania na aktywność (włącza odbiornik GPS)"));
    GWielpoz = new QPushButton(QStringLiteral("Pozycje"), this);
    GZglos = new QPushButton(QStringLiteral("Poz. SMS"), this);
    GZglos->setToolTip(QStringLiteral("Żąda przesłania pozycji pojazdu przez SMS"));
    GMapa = new QPushButton(QStringLiteral("Mapa"), this);
    GEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    // the tracking maps are other windows' (disabled until they are reachable from here); the
    // several-positions request has no relay command yet; the vehicle editor and the note where
    // the program has them
    for (QPushButton *b : {GMapa, GWielpoz})
        b->setEnabled(false);
    // The hooks are tested once, while the window is being built. A hook installed later leaves
    // the button disabled in this window, though new windows will pick it up.
    GEdycja->setEnabled(bool(velmo::sledzenie::hakiOkienNW().edycjaPojazdu));
    Button8->setEnabled(bool(velmo::sledzenie::hakiOkienNW().notatkaPojazdu));
    for (QPushButton *b : {Button8, Button9, GWielpoz, GZglos, GMapa, GEdycja})
        przyciski->addWidget(b);
    lay->addLayout(przyciski);

    Strony = new QTabWidget(this);
    Strony->setObjectName(QStringLiteral("PageControl"));
    Opis = new QPlainTextEdit(Strony);
    Strony->addTab(Opis, QStringLiteral("Opis"));
    auto *info = new QWidget(Strony);
    auto *il = new QGridLayout(info);
    lMarka = etykieta(info, QString());
    lKolor = etykieta(info, QString());
    lRejestracja = etykieta(info, QString());
    il->addWidget(etykieta(info, QStringLiteral("Marka:")), 0, 0);
    il->addWidget(lMarka, 0, 1);
    il->addWidget(etykieta(info, QStringLiteral("Kolor:")), 1, 0);
    il->addWidget(lKolor, 1, 1);
    il->addWidget(etykieta(info, QStringLiteral("NumerRejestracyjny:")), 2, 0);
    il->addWidget(lRejestracja, 2, 1);
    il->setRowStretch(3, 1);
    Strony->addTab(info, QStringLiteral("Info"));
    auto *dane = new QWidget(Strony);
    auto *dl = new QGridLayout(dane);
    lStanGps = etykieta(dane, QString());
    lKierowca = etykieta(dane, QString());
    lObszar = etykieta(dane, QString(), "lObszar");
    lNaczepa = etykieta(dane, QString());
    lKomponent = etykieta(dane, QString());
    const std::pair<const char *, QLabel *> wiersze[] = {{"Stan GPS:", lStanGps},
                                                        {"Kierowca:", lKierowca},
                                                        {"Obszar:", lObszar},
                                                        {"Naczepa:", lNaczepa},
                                                        {"Komponent:", lKomponent}};
    int r = 0;
    for (const auto &[t, l] : wiersze) {
        dl->addWidget(etykieta(dane, QString::fromUtf8(t)), r, 0);
        // The increment belongs to the second cell, so caption and value share a row. After the
        // five entries r is 5, the empty row that takes the spare height below.
        dl->addWidget(l, r++, 1);
    }
    dl->setRowStretch(r, 1);
    dl->setColumnStretch(1, 1);
    Strony->addTab(dane, QStringLiteral("Dane"));
    ePomiar07 = new QTableWidget(0, 2, Strony);
    ePomiar07->setObjectName(QStringLiteral("ePomiar07"));
    eRQ1 = new QTableWidget(0, 3, Strony);
    eRQ1->setObjectName(QStringLiteral("eRQ1"));
    for (QTableWidget *t : {ePomiar07, eRQ1}) {
        t->horizontalHeader()->setVisible(false);
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setStretchLastSection(true);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setDefaultSectionSize(18);
    }
    ePomiar07->setColumnWidth(0, 160);
    eRQ1->setColumnWidth(0, 120);
    eRQ1->setColumnWidth(1, 50);
    Strony->addTab(ePomiar07, QStringLiteral("Pomiary"));
    Strony->addTab(eRQ1, QStringLiteral("RQ1"));
    auto *zaaw = new QWidget(Strony);
    auto *zl = new QHBoxLayout(zaaw);
    Button1 = new QPushButton(QStringLiteral("Naczepa ON"), zaaw);
    Button2 = new QPushButton(QStringLiteral("Naczepa OFF"), zaaw);
    zl->addWidget(Button1);
    zl->addWidget(Button2);
    zl->addStretch(1);
    Strony->addTab(zaaw, QStringLiteral("Zaaw"));
    lay->addWidget(Strony, 1);

    connect(GZglos, &QPushButton::clicked, this, [this] { m_logika->PozycjaSMS(); });
    connect(Button8, &QPushButton::clicked, this, [this] {
        const auto &hak = velmo::sledzenie::hakiOkienNW().notatkaPojazdu;
        // A serial number of 0 or less counts as no vehicle, so the hook is not called for it.
        if (hak && m_logika->SNPojazdu > 0)
            hak(m_logika->SNPojazdu);
    });
    connect(GEdycja, &QPushButton::clicked, this, [this] {
        const auto &hak = velmo::sledzenie::hakiOkienNW().edycjaPojazdu;
        // The button's state was fixed at build time, so the hook, the vehicle and the permission
        // for function 51 are all checked again at the click.
        if (!hak || m_logika->SNPojazdu <= 0 || !velmo::CzyFunkcjaAktywna(51))
            return;
        hak(m_logika->SNPojazdu);
        // the editor may have renamed the vehicle
        if (OCacheDanychB && m_logika->IdPojazdu > 0)
            ePojazd->setText(OCacheDanychB->NazwaPojazdu(m_logika->IdPojazdu));
    });
    connect(GWielpoz, &QPushButton::clicked, this, [this] { m_logika->Pozycje(); });
    connect(Button9, &QPushButton::clicked, this, [this] {
        // While Aktywuj() runs, a click handled in the meantime cannot start it a second time.
        Button9->setEnabled(false);
        m_logika->Aktywuj();
        Button9->setEnabled(true);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { m_logika->Naczepa(true); });
    connect(Button2, &QPushButton::clicked, this, [this] { m_logika->Naczepa(false); });
    lcdkm->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lcdkm, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m;
        QAction *terminarz = m.addAction(QStringLiteral("Terminarz pojazdu"), this, [this] {
            if (const auto &hak = velmo::sledzenie::hakiOkienNW().terminarzPojazdu)
                hak(m_logika->IdPojazdu);
        });
        // The schedule needs both its hook and a loaded vehicle. This is worked out each time the
        // menu opens, so it follows later changes, unlike the buttons set up in zbuduj().
        terminarz->setEnabled(bool(velmo::sledzenie::hakiOkienNW().terminarzPojazdu)
                              && m_logika->IdPojazdu > 0);
        m.addAction(QStringLiteral("Wprowadź korektę licznika kilometrów"), this,
                    [this] { m_logika->KorektaLicznikaKm(); });
        // The position arrives in the display's own coordinates, while the menu expects screen
        // coordinates. exec() returns only after the menu closes, so the menu can live on the
        // stack.
        m.exec(lcdkm->mapToGlobal(p));
    });
    lcdKMzer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lcdKMzer, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m;
        m.addAction(QStringLiteral("Kasuj licznik dzienny"), this, [this] {
            // The displayed value must be read before it is cleared; in the other order the logic
            // would be given 0. The zero stays on show until a refresh with new data writes the
            // counter again.
            m_logika->KasujLicznikDzienny(lcdKMzer->intValue());
            lcdKMzer->display(0);
        });
        m.exec(lcdKMzer->mapToGlobal(p));
    });
    resize(560, 470);
}

void TOPojazdVL::UstawPojazd(std::int32_t id)
{
    // Loads first, because the texts below are read from m_logika->Baza, which is held by
    // reference.
    m_logika->ZaladujPojazd(id);
    const TPojazdVLLogika::TDaneBazy &b = m_logika->Baza;
    ePojazd->setText(b.Nazwa);
    lRejestracja->setText(b.Rejestracja);
    lKolor->setText(b.Kolor);
    lMarka->setText(b.Marka);
    Opis->clear();
    // the gauges of the vehicle, its own choice or speed, fuel, voltage and satellites
    std::array<std::uint8_t, 4> pola{2, 3, 6, 7};
    if (OCacheDanychB) {
        const auto p = OCacheDanychB->PolaInfoPojazdu(id);
        // Four zeros mean that no choice is stored for this vehicle, so the default set stays. If
        // even one field is set, the whole stored set is used, zeros included.
        if (p != std::array<std::uint8_t, 4>{})
            pola = p;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        QString opis, krotki, jednostka;
        int szer = 0;
        glowny::OpisZegara(pola[i], opis, krotki, jednostka, szer);
        lPozZeg[i]->setText(opis);
        lPozZegOpis[i]->setText(jednostka);
        // The kind of gauge is kept on the display itself, since pola is gone after this call and
        // Tim500msTimer() needs the kind to compute each value.
        lcdZeg[i]->setProperty("rodzaj", int(pola[i]));
    }
}

void TOPojazdVL::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    // No widget changes here; the new state becomes visible at the next timer tick, normally
    // within half a second.
    m_logika->NowyStanPojazdu(idPojazdu, stan);
}

void TOPojazdVL::Pokaz()
{
    show();
    raise();
}

void TOPojazdVL::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt also sends a show event when a window is shown again after being hidden or minimised, so
    // the flag keeps FormShow() from registering the window twice.
    if (!m_pokazane) {
        m_pokazane = true;
        FormShow();
    }
}

void TOPojazdVL::FormShow()
{
    m_logika->Pokazane = true;
    // Paired with unregisterFromWindowBar() in closeEvent().
    velmo::registerOnWindowBar(this, QStringLiteral("Pojazd"), true, velmo::sledzenie::kPodgladPojazdu);
}

void TOPojazdVL::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // never above the main window's bottom edge
    if (OOGlowneVL && OOGlowneVL->isVisible()) {
        // QRect::bottom() is the last row inside the rectangle, so the first free row is one
        // lower: a frame from 0 with height 100 has bottom 99 and gives 100.
        const int dol = OOGlowneVL->frameGeometry().bottom() + 1;
        // move() brings another move event, but by then y() equals dol, the test fails and the
        // recursion ends. Using <= here would make the window move itself again and again.
        if (y() < dol)
            move(x(), dol);
    }
}

void TOPojazdVL::Tim500msTimer()
{
    // Has to come first, since the rest of the tick draws from its result and from the state held
    // in m_logika.
    const TPojazdVLLogika::TWidok w = m_logika->Odswiez();
    lcdOstaniKontakt->setText(w.OstatniKontakt);
    // The icons and the last contact time are updated on every tick, even without new data,
    // because blinking and elapsed time go on between states.
    rysujIkony();
    // The fields in this block depend only on the received state, so they are rewritten only when
    // the logic reports something new.
    if (w.Nowe) {
        lStatus->setText(w.Status);
        // The empty style for other values is needed: it removes the green or blue left by an
        // earlier status.
        lStatus->setStyleSheet(w.KolorStatusu == 1   ? QStringLiteral("color: #008000")
                               : w.KolorStatusu == 2 ? QStringLiteral("color: #0000c0")
                                                     : QString());
        lKierowca->setText(w.Kierowca);
        lObszar->setText(w.Obszar);
        lNaczepa->setText(w.Naczepa);
        lKomponent->setText(w.Komponent);
        lSzer->setText(w.Szerokosc);
        lDlug->setText(w.Dlugosc);
        lcdkm->display(w.Licznik);
        lcdKMzer->display(w.LicznikDzienny);
        lPLZG->setText(w.Siec);
        lOper->setText(w.Operator);
        lDataRam->setText(w.Data);
        LCzasRam->setText(w.Czas);
        lStanGps->setText(w.GpsTekst);
        lStanGps->setStyleSheet(w.GpsOk ? QString() : QStringLiteral("color: #c00000"));
        // Each display finds its kind in the property set by UstawPojazd(), so a change of vehicle
        // needs no change here.
        for (std::size_t i = 0; i < 4; ++i)
            lcdZeg[i]->display(glowny::WartoscZegara(lcdZeg[i]->property("rodzaj").toInt(),
                                                      m_logika->Stan, m_logika->SNPojazdu));
        ePomiar07->setRowCount(int(w.Pomiary.size()));
        for (int r = 0; r < int(w.Pomiary.size()); ++r) {
            // The table owns its items and deletes the one it replaces, so a refresh does not pile
            // them up.
            ePomiar07->setItem(r, 0, new QTableWidgetItem(w.Pomiary[std::size_t(r)].first));
            ePomiar07->setItem(r, 1, new QTableWidgetItem(w.Pomiary[std::size_t(r)].second));
        }
    }
    // the terminal items with their ages, blinking ones on the blink colour
    const auto &el = m_logika->ElementyKomunikatora;
    // Setting the count first drops rows left from a longer list and makes room for setItem(),
    // which needs an existing row.
    eRQ1->setRowCount(int(el.size()));
    // Taken once, so that all ages in this pass are measured from the same moment.
    const TDateTime teraz = m_logika->Teraz();
    for (int r = 0; r < int(el.size()); ++r) {
        const TRekKomunikatDoWyswietlenia &e = el[std::size_t(r)];
        // Bit 4 of AB makes the row blink, bit 2 selects upper case over lower case, and bit 1
        // sets the text in bold. AB = 5 therefore gives a blinking row with bold lower-case text.
        const QColor tlo = (e.AB & 4) && m_logika->FazaMigania ? QColor(255, 188, 43)
                                                               : QColor::fromRgb(velmo::toQRgb(e.Kolor));
        const QString tekst = velmo::fromCp1250(e.Komunikat.TR);
        // The times are in days, so the difference times 1440 gives minutes: 0.0625 of a day is
        // 90. The small addition keeps a whole minute that floating point stores as 89.99999999
        // from being floored to 89.
        const QString wartosci[3] = {velmo::fromCp1250(e.Nazwa),
                                     velmo::sledzenie::pvl::WiekElementu(
                                             std::int64_t(std::floor((teraz - e.Komunikat.CZ) * 1440.0 + 1e-7))),
                                     (e.AB & 2) ? tekst.toUpper() : tekst.toLower()};
        for (int k = 0; k < 3; ++k) {
            auto *it = new QTableWidgetItem(wartosci[k]);
            it->setBackground(tlo);
            it->setForeground(QColor::fromRgb(velmo::toQRgb(e.KolorTekstu)));
            if (k == 2 && (e.AB & 1)) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            eRQ1->setItem(r, k, it);
        }
    }
}

// Redraws the whole icon strip from the state block on each call, so an icon that has gone leaves
// nothing behind. Without a block only the white background and the frame are drawn.
void TOPojazdVL::rysujIkony()
{
    QPixmap p(ImStatus->size());
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::black);
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    const std::optional<TBlokStanow> &blok = m_logika->Stan.BlokStanow;
    for (int n = 0; blok && n < StanUrzadzenia::kLiczbaWpisow; ++n) {
        const StanUrzadzenia::TWpis e = StanUrzadzenia::Czytaj(*blok, n);
        if (e.I == 0)
            break;
        // Skips the drawing but not the slot, so the icons after it keep their places.
        if (e.M && !m_logika->FazaMigania)
            continue; // blinking: blank on every other refresh
        QImage obraz = e.I == 10 ? (ListaIkonWejsc ? ListaIkonWejsc->Ikona(int(e.S)) : QImage())
                                 : (OZarzadzanieIkonami ? OZarzadzanieIkonami->Baza.Ikona(e.S) : QImage());
        if (!obraz.isNull())
            g.drawImage(QRect(1 + 17 * n, 1, 16, 16), obraz);
    }
    // Painting has to be finished before the pixmap is handed to the label.
    g.end();
    ImStatus->setPixmap(p);
}

bool TOPojazdVL::eventFilter(QObject *o, QEvent *e)
{
    // the hint of the icon under the mouse
    if (o == ImStatus && e->type() == QEvent::MouseMove) {
        // Reverses the layout of rysujIkony(): x = 40 gives 40 / 17 = 2, and icon 2 covers pixels
        // 35 to 50. The right border, x = 272, gives 16, so the index is checked against the block
        // size before reading.
        const int n = static_cast<QMouseEvent *>(e)->position().toPoint().x() / 17;
        const std::optional<TBlokStanow> &blok = m_logika->Stan.BlokStanow;
        QString t;
        if (blok && n >= 0 && n < StanUrzadzenia::kLiczbaWpisow) {
            const StanUrzadzenia::TWpis w = StanUrzadzenia::Czytaj(*blok, n);
            if (w.I != 0)
                t = velmo::fromCp1250(w.Nazwa);
        }
        // Also runs with an empty text, which clears the hint when the pointer moves onto an empty
        // slot.
        lInfoAlarm->setText(t);
    }
    // The event is only observed, so it goes on to the base class and the label still receives it.
    return QWidget::eventFilter(o, e);
}

void TOPojazdVL::closeEvent(QCloseEvent *e)
{
    // Stopped first, so that no further refresh reaches a window that is being taken down.
    Tim500ms->stop();
    velmo::unregisterFromWindowBar(this);
    // The registry may release the window, but not before this function returns, because the base
    // class still works on it below. Deletion has to be deferred.
    if (OZarzadzanieSledzeniem)
        OZarzadzanieSledzeniem->ZamknietoOknoSledzenia(this);
    QWidget::closeEvent(e);
}
