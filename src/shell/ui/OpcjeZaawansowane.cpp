/*
 * Builds the advanced options dialog and moves values between its controls and
 * TOpcjeZaawansowaneLogika. budujStrony() creates the six tab pages once, then WczytajTeksty()
 * puts dictionary texts on the controls. A show event runs FormShow(), which asks Logika for
 * values and access flags, keeps a full copy in m_ukryte and fills the controls. Button1Click()
 * goes the other way: odczytaj() lays the controls over m_ukryte and Logika.Zatwierdz() receives
 * the result. The cache buttons act at once, outside that path, so cancelling does not undo them,
 * whereas Button3Click() edits only m_ukryte.
 */
#include "shell/ui/OpcjeZaawansowane.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/ui/GradientPanel.h"
#include "platform/UiServices.h"
#include "platform/ui/Shots.h"
#include "shell/CzyscCache.h"
#include "shell/MainWindowHooks.h"
#include "shell/ui/CzyscCache.h"
#include "core/ui/DialogLayout.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/ParametryMapyZew.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a widget can be created, named and stored in a typed
// member in one expression. The name is read as Latin-1, so it should stay plain ASCII; captions
// go through UTF-8 because they hold Polish letters.
template<class W>
W *nazwany(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The empty default caption is for boxes whose text comes from the dictionary. WczytajTeksty()
// must then set it, or the box appears without a label.
QCheckBox *box(QWidget *p, const char *name, const char *caption = "")
{
    return nazwany(new QCheckBox(QString::fromUtf8(caption), p), name);
}

QRadioButton *radio(QWidget *p, const char *name, const char *caption = "")
{
    return nazwany(new QRadioButton(QString::fromUtf8(caption), p), name);
}

// Right-aligned field for a number kept as text. No validator is attached: the typed string
// travels unchanged through odczytaj() to Logika, and an empty field is a possible value, as the
// caption of eMaxKaf shows.
QLineEdit *liczba(QWidget *p, const char *name, int width = 56)
{
    auto *e = nazwany(new QLineEdit(p), name);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton *przycisk(QWidget *p, const char *name, const char *caption)
{
    auto *b = nazwany(new QPushButton(QString::fromUtf8(caption), p), name);
    b->setMinimumHeight(28);
    // The minimum width is measured from the caption passed in here: a hint of 120 pixels gives
    // 144. A later setText(), as WczytajTeksty() does for Button3 and Button6, changes the size
    // hint but not this minimum.
    b->setMinimumWidth(b->sizeHint().width() + 24);
    return b;
}

// a page of the tab control: transparent, so that the window's gradient shows through
QWidget *strona(QTabWidget *t, const QString &tytul, QVBoxLayout *&lay)
{
    auto *w = new QWidget;
    w->setAutoFillBackground(false);
    // lay is a reference to the caller's pointer, so after the call the caller's l points at the
    // new page's layout. Groups must be added to l before the next strona() call moves it on. The
    // page itself is created without a parent because addTab() takes it over.
    lay = new QVBoxLayout(w);
    lay->setContentsMargins(12, 12, 12, 12);
    lay->setSpacing(8);
    t->addTab(w, tytul);
    return w;
}

QGroupBox *grupa(QWidget *p, const QString &tytul, QLayout *lay)
{
    auto *g = new QGroupBox(tytul, p);
    // setLayout() moves the widgets of the layout, nested rows included, from the page to the
    // group box. That also sets the reach of auto-exclusive radio buttons: those without a
    // QButtonGroup exclude only the other ungrouped ones in the same box.
    g->setLayout(lay);
    return g;
}

// The list is typed as QWidget pointers so that labels, fields and sliders can be mixed in one
// call. The returned layout has no parent yet; the caller must add it to another layout, which
// then owns it.
QHBoxLayout *wiersz(std::initializer_list<QWidget *> w, bool stretch = true)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(6);
    for (QWidget *x : w)
        h->addWidget(x);
    // The trailing stretch takes the spare width, which keeps the widgets packed at the left at
    // their own sizes.
    if (stretch)
        h->addStretch(1);
    return h;
}

QSlider *suwak(QWidget *p, const char *name, int min, int max, int step)
{
    auto *s = nazwany(new QSlider(Qt::Horizontal, p), name);
    s->setRange(min, max);
    // One step serves the arrow keys, the page jump and the tick marks: 50 to 400 with step 25
    // gives 15 ticks. Dragging is not bound to the step, so a value such as 137 can still be
    // chosen and stored.
    s->setSingleStep(step);
    s->setPageStep(step);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(step);
    s->setMinimumWidth(180);
    return s;
}

} // namespace

TOOpcjeZaawansowane::TOOpcjeZaawansowane(QWidget *parent)
    : QDialog(parent)
    , Logika(TOpcjeZaawansowaneLogika::TUslugi{[](int tryb) {
                                                   // The hooks are looked up when the callback runs,
                                                   // not when the dialog is built, so hooks installed
                                                   // or replaced in between take effect. The map kind
                                                   // goes to the main map first and then to the
                                                   // tracking map, and an unset hook is skipped.
                                                   auto &h = velmo::mainWindowHooks();
                                                   if (h.mainMapKindChanged)
                                                       h.mainMapKindChanged(tryb);
                                                   if (h.trackingMapKindChanged)
                                                       h.trackingMapKindChanged(tryb);
                                               },
                                               [] {
                                                   // The main window may not exist when the callback
                                                   // runs. The tracking hook below is independent of it
                                                   // and is still called in that case.
                                                   if (OOGlowneVL) {
                                                       OOGlowneVL->PowiadomOknaNawigacji();
                                                       OOGlowneVL->WymusAutoImport();
                                                   }
                                                   const auto &h = velmo::mainWindowHooks();
                                                   if (h.trackingOptionsChanged)
                                                       h.trackingOptionsChanged();
                                               },
                                               {}})
{
    setObjectName(QStringLiteral("OOpcjeZaawansowane"));
    // The order is fixed: WczytajTeksty() writes through the control pointers that budujStrony()
    // sets. Values are not loaded here; that waits for FormShow().
    budujStrony();
    WczytajTeksty();
    setMinimumSize(800, 500);
}

TOOpcjeZaawansowane::~TOOpcjeZaawansowane() = default;

QString TOOpcjeZaawansowane::tekst(const char *key) const
{
    // Looks the key up in m_slownik, so WczytajTeksty() has to load the dictionary before it makes
    // its first call here.
    return PomoceVL::SlownikTekst(m_slownik, QString::fromLatin1(key));
}

void TOOpcjeZaawansowane::budujStrony()
{
    QVBoxLayout *body = velmo::dialogBody(this, 10, 8);
    Strony = nazwany(new QTabWidget(this), "Strony");
    body->addWidget(Strony, 1);
    // One pointer is reused for the pages in turn; strona() redirects it each time.
    QVBoxLayout *l = nullptr;

    // --- maps ---
    QWidget *p = strona(Strony, QStringLiteral("Mapy"), l);
    {
        auto *g = new QGridLayout;
        g->setVerticalSpacing(6);
        rbMWMC = radio(p, "rbMWMC", "Vuz Ivivor pod adresem:");
        rbMWMCAdr = nazwany(new QLineEdit(p), "rbMWMCAdr");
        rbMWMCXML = radio(p, "rbMWMCXML", "Vuz Ivivor przez Internet");
        rbMWGoogle = radio(p, "rbMWGoogle", "Mapy Google przez Internet");
        g->addWidget(rbMWMC, 0, 0);
        g->addWidget(rbMWMCAdr, 0, 1, 1, 3);
        g->addWidget(rbMWMCXML, 1, 0, 1, 4);
        g->addWidget(rbMWGoogle, 2, 0);
        rbMGStd = radio(p, "rbMGStd", "standardowa");
        rbMGSat = radio(p, "rbMGSat", "satelitarna");
        // The two map style buttons share a group box with the three map source buttons. Without
        // their own group, all five would be auto-exclusive together, and choosing the satellite
        // style would clear the chosen source.
        auto *styl = new QButtonGroup(p);
        styl->addButton(rbMGStd);
        styl->addButton(rbMGSat);
        lGGTOut = new QLabel(QStringLiteral("TimeOut:"), p);
        eGGTOut = liczba(p, "eGGTOut", 44);
        auto *h = wiersz({rbMGStd, rbMGSat, lGGTOut, eGGTOut});
        g->addLayout(h, 3, 0, 1, 4);
        g->setContentsMargins(10, 6, 10, 6);
        g->setColumnMinimumWidth(0, 200);
        l->addWidget(grupa(p, QStringLiteral("Mapa wektorowa"), g));
        // A change of source fires toggled twice, once for the button going off and once for the
        // one going on. That does no harm, because rbMWGoogleClick() only reads the current state
        // and sets the enabled flags from it.
        for (QRadioButton *r : {rbMWMC, rbMWMCXML, rbMWGoogle})
            connect(r, &QRadioButton::toggled, this, [this] { rbMWGoogleClick(); });
    }
    {
        auto *v = new QVBoxLayout;
        // The slider holds a level from 1 to 8, not a percentage. Label11 beside it shows the
        // percentage that ProcentPasma() gives for the level.
        tbMapa = suwak(p, "tbMapa", 1, 8, 1);
        Label11 = nazwany(new QLabel(p), "Label11");
        // A fixed minimum width stops the row from shifting as the number of digits changes.
        Label11->setMinimumWidth(44);
        v->addLayout(wiersz(
                {new QLabel(QStringLiteral("Wykorzystanie pasma mapy:"), p), tbMapa, Label11}));
        eMaxKaf = liczba(p, "eMaxKaf");
        v->addLayout(wiersz({new QLabel(QStringLiteral("Maksymalna liczba jednoczesnych połączeń "
                                                       "(puste - bez ograniczeń):"),
                                        p),
                             eMaxKaf}));
        cbMC2 = box(p, "cbMC2", "VuzIvivor v2");
        cbBrakMapyEuro = box(p, "cbBrakMapyEuro", "Nie używaj mapy Europy");
        v->addWidget(cbMC2);
        v->addWidget(cbBrakMapyEuro);
        l->addWidget(grupa(p, QStringLiteral("Połączenie z serwerem map"), v));
        // Connected after the range is set and Label11 exists. Setting the range already moves the
        // value from 0 to 1, which therefore reaches no handler; the label stays empty until
        // FormShow() fills it.
        connect(tbMapa, &QSlider::valueChanged, this, [this] { tbMapaChange(); });
    }
    {
        auto *v = new QVBoxLayout;
        Button6 = przycisk(p, "Button6", "Kasuj pamięć podręczną map");
        Button17 = przycisk(p, "Button17", "Kasuj cache przeglądarki");
        v->addLayout(wiersz({Button6, Button17}));
        l->addWidget(grupa(p, QStringLiteral("Pamięć podręczna map"), v));
    }
    // Takes the spare height at the bottom so that the group boxes stay together at the top of the
    // page; the other pages end the same way.
    l->addStretch(1);

    // --- outside map and addresses ---
    p = strona(Strony, QStringLiteral("Mapa zewnętrzna"), l);
    {
        auto *v = new QVBoxLayout;
        // These two buttons need no QButtonGroup: once grupa() has moved them into the box they
        // are its only radio buttons and exclude each other by themselves.
        RadioButton1 = radio(p, "RadioButton1");
        cbTPlusON = radio(p, "cbTPlusON");
        Button3 = przycisk(p, "Button3", "");
        v->addWidget(RadioButton1);
        v->addWidget(cbTPlusON);
        v->addLayout(wiersz({Button3}));
        l->addWidget(grupa(p, QStringLiteral("Program mapy zewnętrznej"), v));
        // clicked is used rather than toggled, so only a user's choice runs these handlers.
        // FormShow() checks the buttons from code and sets the state of rbAdrTP itself.
        connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
        connect(cbTPlusON, &QRadioButton::clicked, this, [this] { cbTPlusONClick(); });
    }
    {
        auto *v = new QVBoxLayout;
        Label6 = nazwany(new QLabel(p), "Label6");
        rbAdrMC = radio(p, "rbAdrMC");
        rbAdrTP = radio(p, "rbAdrTP");
        cbFastAdr = box(p, "cbFastAdr", "Szybkie dekodowanie adresów (lokalny pakiet adresów)");
        cbDekodujAdresy = box(p, "cbDekodujAdresy");
        v->addWidget(Label6);
        v->addWidget(rbAdrMC);
        v->addWidget(rbAdrTP);
        v->addWidget(cbFastAdr);
        v->addWidget(cbDekodujAdresy);
        Button15 = przycisk(p, "Button15", "Usuń adrepak");
        v->addLayout(wiersz({Button15}));
        l->addWidget(grupa(p, QStringLiteral("Adresy"), v));
    }
    {
        auto *g = new QGridLayout;
        Label4 = nazwany(new QLabel(p), "Label4");
        rbTrasyWekt = radio(p, "rbTrasyWekt");
        rbTrasyZew = radio(p, "rbTrasyZew");
        // The box holds two independent pairs of radio buttons, one in each grid row. The groups t
        // and gm keep them apart, so that choosing a map for the routes does not clear the choice
        // for the map buttons.
        auto *t = new QButtonGroup(p);
        t->addButton(rbTrasyWekt);
        t->addButton(rbTrasyZew);
        Label5 = nazwany(new QLabel(p), "Label5");
        rbGuzikiMapy_Wekt = radio(p, "rbGuzikiMapy_Wekt");
        rbGuzikiMapy_Zew = radio(p, "rbGuzikiMapy_Zew");
        auto *gm = new QButtonGroup(p);
        gm->addButton(rbGuzikiMapy_Wekt);
        gm->addButton(rbGuzikiMapy_Zew);
        g->addWidget(Label4, 0, 0);
        g->addWidget(rbTrasyWekt, 0, 1);
        g->addWidget(rbTrasyZew, 0, 2);
        g->addWidget(Label5, 1, 0);
        g->addWidget(rbGuzikiMapy_Wekt, 1, 1);
        g->addWidget(rbGuzikiMapy_Zew, 1, 2);
        g->setColumnStretch(3, 1);
        gbTrasy = grupa(p, QStringLiteral("Podgląd tras"), g);
        l->addWidget(gbTrasy);
    }
    l->addStretch(1);
    // Makes the address choice explicitly exclusive. RadioButton1Click() depends on this when it
    // moves the choice back to rbAdrMC.
    auto *adr = new QButtonGroup(this);
    adr->addButton(rbAdrMC);
    adr->addButton(rbAdrTP);

    // --- start-up and the vehicles ---
    p = strona(Strony, QStringLiteral("Start i pojazdy"), l);
    {
        auto *v = new QVBoxLayout;
        cbAutouruchPodglWew = box(p, "cbAutouruchPodglWew");
        cbAutouruchPodglZew = box(p, "cbAutouruchPodglZew");
        cbAutouruchPodglStanu
                = box(p, "cbAutouruchPodglStanu", "Automatycznie uruchom tabelę stanu pojazdów");
        for (QCheckBox *c : {cbAutouruchPodglWew, cbAutouruchPodglZew, cbAutouruchPodglStanu})
            v->addWidget(c);
        l->addWidget(grupa(p, QStringLiteral("Po uruchomieniu programu"), v));
        // the two vehicle views exclude each other
        connect(cbAutouruchPodglWew, &QCheckBox::clicked, this, [this](bool on) {
            // Only switching a box on clears the other, so both may be off. clicked is not emitted
            // by setChecked(), hence the two handlers cannot trigger each other, and FormShow()
            // can load the values without either one reacting.
            if (on)
                cbAutouruchPodglZew->setChecked(false);
        });
        connect(cbAutouruchPodglZew, &QCheckBox::clicked, this, [this](bool on) {
            if (on)
                cbAutouruchPodglWew->setChecked(false);
        });
    }
    {
        auto *v = new QVBoxLayout;
        Label1 = nazwany(new QLabel(p), "Label1");
        eWielpozMin = liczba(p, "eWielpozMin");
        v->addLayout(wiersz({Label1, eWielpozMin}));
        cbDystStac = box(p, "cbDystStac");
        v->addWidget(cbDystStac);
        cbDystVMin = box(p, "cbDystVMin");
        eDystVMin = liczba(p, "eDystVMin");
        v->addLayout(wiersz({cbDystVMin, eDystVMin}));
        ePrzeglad = liczba(p, "ePrzeglad");
        v->addLayout(wiersz({new QLabel(QStringLiteral("Przypominaj o przeglądzie na [km / mth] "
                                                       "przed terminem:"),
                                        p),
                             ePrzeglad}));
        cbAutoPobierajNotatki = box(p, "cbAutoPobierajNotatki",
                                    "Automatycznie pobieraj z serwera notatki pojazdów");
        v->addWidget(cbAutoPobierajNotatki);
        eWyborKierowcowTacho_MaxDniOld = liczba(p, "eWyborKierowcowTacho_MaxDniOld");
        v->addLayout(wiersz({new QLabel(QStringLiteral("Pomijaj w wyborze kierowców logowanych "
                                                       "dawniej niż [dni]:"),
                                        p),
                             eWyborKierowcowTacho_MaxDniOld}));
        l->addWidget(grupa(p, QStringLiteral("Pojazdy i kierowcy"), v));
    }
    {
        auto *v = new QVBoxLayout;
        cbGoogleNW = box(p, "cbGoogleNW", "Nowe okno śledzenia");
        cbTrasaNW = box(p, "cbTrasaNW", "Nowe okno trasy");
        cbStanFlotyNW = box(p, "cbStanFlotyNW", "Nowe okno stanu floty");
        cbKorytarzeNW = box(p, "cbKorytarzeNW", "Nowy edytor korytarzy");
        cbGoogleWQ = box(p, "cbGoogleWQ", "Mapy: API v2");
        auto *g = new QGridLayout;
        g->addWidget(cbGoogleNW, 0, 0);
        g->addWidget(cbTrasaNW, 0, 1);
        g->addWidget(cbStanFlotyNW, 1, 0);
        g->addWidget(cbKorytarzeNW, 1, 1);
        g->addWidget(cbGoogleWQ, 2, 0);
        v->addLayout(g);
        // Kept in a member because FormShow() hides the whole frame together with its five boxes
        // when the account has no access to them.
        gbNoweOkna = grupa(p, QStringLiteral("Nowe okna"), v);
        l->addWidget(gbNoweOkna);
    }
    l->addStretch(1);

    // --- reports and PDF ---
    p = strona(Strony, QStringLiteral("Raporty i PDF"), l);
    {
        auto *g = new QGridLayout;
        rbEkspPDF1Pion = radio(p, "rbEkspPDF1Pion", "pionowo");
        rbEkspPDF1Poz = radio(p, "rbEkspPDF1Poz", "poziomo");
        auto *o1 = new QButtonGroup(p);
        o1->addButton(rbEkspPDF1Pion);
        o1->addButton(rbEkspPDF1Poz);
        // The text export reaches 400 percent while the second export below stops at 300;
        // FormShow() relies on these ranges to limit the loaded values.
        tbEkspPDF1IloscInfo = suwak(p, "tbEkspPDF1IloscInfo", 50, 400, 25);
        lEkspPDF1 = nazwany(new QLabel(p), "lEkspPDF1");
        lEkspPDF1->setMinimumWidth(44);
        cbEkspPDF1DrukTyt = box(p, "cbEkspPDF1DrukTyt", "Pełna strona tytułowa");
        cbEkspPDF1Monochrom = box(p, "cbEkspPDF1Monochrom", "Monochromatycznie");
        g->addWidget(new QLabel(QStringLiteral("Strona:"), p), 0, 0);
        g->addLayout(wiersz({rbEkspPDF1Pion, rbEkspPDF1Poz}), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Ilość informacji:"), p), 1, 0);
        g->addLayout(wiersz({tbEkspPDF1IloscInfo, lEkspPDF1}), 1, 1);
        g->addLayout(wiersz({cbEkspPDF1DrukTyt, cbEkspPDF1Monochrom}), 2, 1);
        eMarginesPoz = liczba(p, "eMarginesPoz", 44);
        eMarginesPion = liczba(p, "eMarginesPion", 44);
        g->addWidget(new QLabel(QStringLiteral("Marginesy [%]:"), p), 3, 0);
        g->addLayout(wiersz({new QLabel(QStringLiteral("poziomy"), p), eMarginesPoz,
                             new QLabel(QStringLiteral("pionowy"), p), eMarginesPion}),
                     3, 1);
        l->addWidget(grupa(p, QStringLiteral("Eksport tabel tekstowych do PDF"), g));
        // The signal is emitted only when the value really changes, so FormShow() also writes the
        // label directly.
        connect(tbEkspPDF1IloscInfo, &QSlider::valueChanged, this,
                [this](int v) { lEkspPDF1->setText(QString::number(v) + QLatin1Char('%')); });
    }
    {
        auto *g = new QGridLayout;
        rbEkspPDF2Pion = radio(p, "rbEkspPDF2Pion", "pionowo");
        rbEkspPDF2Poz = radio(p, "rbEkspPDF2Poz", "poziomo");
        auto *o2 = new QButtonGroup(p);
        o2->addButton(rbEkspPDF2Pion);
        o2->addButton(rbEkspPDF2Poz);
        tbEkspPDF2IloscInfo = suwak(p, "tbEkspPDF2IloscInfo", 50, 300, 25);
        lEkspPDF2 = nazwany(new QLabel(p), "lEkspPDF2");
        lEkspPDF2->setMinimumWidth(44);
        cbEkspPDF2DrukTyt = box(p, "cbEkspPDF2DrukTyt", "Pełna strona tytułowa");
        g->addWidget(new QLabel(QStringLiteral("Strona:"), p), 0, 0);
        g->addLayout(wiersz({rbEkspPDF2Pion, rbEkspPDF2Poz}), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Ilość informacji:"), p), 1, 0);
        g->addLayout(wiersz({tbEkspPDF2IloscInfo, lEkspPDF2}), 1, 1);
        g->addWidget(cbEkspPDF2DrukTyt, 2, 1);
        l->addWidget(grupa(p, QStringLiteral("Zaawansowany eksport do PDF"), g));
        connect(tbEkspPDF2IloscInfo, &QSlider::valueChanged, this,
                [this](int v) { lEkspPDF2->setText(QString::number(v) + QLatin1Char('%')); });
    }
    {
        auto *v = new QVBoxLayout;
        cbJustL = radio(p, "cbJustL", "Do lewej");
        cbJustC = radio(p, "cbJustC", "Wycentruj");
        cbJustR = radio(p, "cbJustR", "Do prawej");
        // One group for three buttons, which FormShow() and odczytaj() translate to Just: left is
        // 1, centre is 2 and right is 3.
        auto *j = new QButtonGroup(p);
        for (QRadioButton *r : {cbJustL, cbJustC, cbJustR})
            j->addButton(r);
        v->addLayout(wiersz(
                {new QLabel(QStringLiteral("Wyrównanie komórek:"), p), cbJustL, cbJustC, cbJustR}));
        cbKropkaPrzecinek = nazwany(new QComboBox(p), "cbKropkaPrzecinek");
        // The order of the items carries meaning: index 0 is the point and index 1 the comma.
        // FormShow() and odczytaj() convert cbKropka by index, so a reordering here must be
        // repeated in both.
        cbKropkaPrzecinek->addItems({QStringLiteral("."), QStringLiteral(",")});
        v->addLayout(wiersz({new QLabel(QStringLiteral("Separator dziesiętny eksportu:"), p),
                             cbKropkaPrzecinek}));
        cbTytulyBold = box(p, "cbTytulyBold", "Pogrubione nagłówki kolumn");
        cbEV_NiePrzeliczajOstatniejDoby
                = box(p, "cbEV_NiePrzeliczajOstatniejDoby",
                      "Nie przeliczaj ostatniej doby dla raportów przyspieszonych");
        cbBrakDniSwiat = box(p, "cbBrakDniSwiat", "Ignoruj wbudowane szablony dni wolnych");
        cbNadpiszTrustedEvents
                = box(p, "cbNadpiszTrustedEvents", "Ignoruj zablokowane przeliczenia");
        for (QCheckBox *c : {cbTytulyBold, cbEV_NiePrzeliczajOstatniejDoby, cbBrakDniSwiat,
                             cbNadpiszTrustedEvents})
            v->addWidget(c);
        l->addWidget(grupa(p, QStringLiteral("Raporty"), v));
    }
    l->addStretch(1);

    // --- interface and the automatic import ---
    p = strona(Strony, QStringLiteral("Interfejs i import"), l);
    {
        auto *v = new QVBoxLayout;
        eHintWindowSek = liczba(p, "eHintWindowSek", 44);
        v->addLayout(wiersz({new QLabel(QStringLiteral("Podpowiedź okna głównego po [s] "
                                                       "(0 - bez podpowiedzi):"),
                                        p),
                             eHintWindowSek}));
        cbZnikGuz = box(p, "cbZnikGuz", "Popraw znikające guziki");
        cbOnLineWTle = box(p, "cbOnLineWTle", "Śledzenie w tle");
        cbAutoComplete = box(p, "cbAutoComplete", "AutoComplete");
        v->addLayout(wiersz({cbZnikGuz, cbOnLineWTle, cbAutoComplete}));
        l->addWidget(grupa(p, QStringLiteral("Interfejs"), v));
    }
    {
        auto *g = new QGridLayout;
        cbAutoImp_Kierowcy = box(p, "cbAutoImp_Kierowcy", "Baza kierowców");
        cbAutoImpKier_KasBrakSrv
                = box(p, "cbAutoImpKier_KasBrakSrv", "Usuwać rekordy nieistniejące na serwerze");
        cbAutoImp_Komponenty = box(p, "cbAutoImp_Komponenty", "Baza komponentów");
        cbAutoImp_WejsciaWirt = box(p, "cbAutoImp_WejsciaWirt", "Wejścia wirtualne");
        cbAutoImp_Obszary = box(p, "cbAutoImp_Obszary", "Baza obszarów");
        cbAutoImp_FakTank = box(p, "cbAutoImp_FakTank", "Faktury tankowań");
        cbAutoImp_Strefy = box(p, "cbAutoImp_Strefy", "Strefy / alarmy");
        cbAutoImp_Korytarze = box(p, "cbAutoImp_Korytarze", "Korytarze");
        cbAutoImp_OpisyPojazdow = box(p, "cbAutoImp_OpisyPojazdow", "Opisy pojazdów");
        g->addWidget(cbAutoImp_Kierowcy, 0, 0);
        g->addWidget(cbAutoImpKier_KasBrakSrv, 0, 1);
        // The driver box and its dependent option fill row 0, so this list starts at row 1 with
        // two boxes to a row. Index 0 goes to row 1, column 0; index 5 to row 3, column 1; index
        // 6, the last, stands alone in row 4, column 0.
        const QList<QCheckBox *> reszta
                = {cbAutoImp_Komponenty,   cbAutoImp_WejsciaWirt, cbAutoImp_Obszary,
                   cbAutoImp_FakTank,      cbAutoImp_Strefy,      cbAutoImp_Korytarze,
                   cbAutoImp_OpisyPojazdow};
        for (int i = 0; i < reszta.size(); ++i)
            g->addWidget(reszta[i], 1 + i / 2, i % 2);
        // Column 2 is empty and takes the spare width, which keeps the two columns of boxes close
        // together.
        g->setColumnStretch(2, 1);
        l->addWidget(grupa(p, QStringLiteral("Automatyczny import baz"), g));
    }
    l->addStretch(1);

    // --- cache and program ---
    p = strona(Strony, QStringLiteral("Pamięć i program"), l);
    {
        auto *v = new QVBoxLayout;
        Button8 = przycisk(p, "Button8", "Kasuj pamięć podręczną zdarzeń");
        Button9 = przycisk(p, "Button9", "Kasuj pamięć podręczną metadanych");
        Button7 = przycisk(p, "Button7", "Uaktualnij opisy, oraz ikony");
        Button10 = przycisk(p, "Button10", "Ustal parametry ważności cache");
        auto *g = new QGridLayout;
        g->addWidget(Button8, 0, 0);
        g->addWidget(Button9, 0, 1);
        g->addWidget(Button7, 1, 0);
        g->addWidget(Button10, 1, 1);
        v->addLayout(g);
        l->addWidget(grupa(p, QStringLiteral("Pamięć podręczna"), v));
    }
    {
        auto *v = new QVBoxLayout;
        Button11 = przycisk(p, "Button11", "Ustal funkcjonalność programu");
        Button14 = przycisk(p, "Button14", "Sprawdź aktualizacje programu");
        Button12 = przycisk(p, "Button12", "Przypisz stare dane lokalne");
        auto *g = new QGridLayout;
        g->addWidget(Button11, 0, 0);
        g->addWidget(Button14, 0, 1);
        g->addWidget(Button12, 1, 0);
        v->addLayout(g);
        l->addWidget(grupa(p, QStringLiteral("Program"), v));
    }
    l->addStretch(1);

    Button1 = nazwany(velmo::dialogButton(QString(), this, true), "Button1");
    Button2 = nazwany(velmo::dialogButton(QString(), this), "Button2");
    body->addLayout(velmo::buttonRow({Button1, Button2}));

    // The buttons must exist by this point, since connect() on a null sender only warns and leaves
    // the button without effect. A new button has to be created above and connected here.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Cancelling closes the dialog without reading the controls. Edits remain in the widgets until
    // the next FormShow() overwrites them.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
    connect(Button17, &QPushButton::clicked, this, [this] { Button17Click(); });
}

void TOOpcjeZaawansowane::WczytajTeksty()
{
    // Must come first, because the tekst() calls below read from m_slownik. Controls not listed
    // here keep the caption given in budujStrony().
    PomoceVL::SlownikWczytaj(m_slownik, QStringLiteral("OpcjeZaawansowane.txt"));
    setWindowTitle(tekst("TytulOkna"));
    RadioButton1->setText(tekst("lMapZewOld"));
    cbTPlusON->setText(tekst("lMapZewTransp"));
    Button3->setText(tekst("bDefParamsMapZew"));
    cbDekodujAdresy->setText(tekst("cbDekPozPoj"));
    cbAutouruchPodglWew->setText(tekst("cbAutoRunPodglWew"));
    cbAutouruchPodglZew->setText(tekst("cbAutoRunPodglZew"));
    Label4->setText(tekst("lPrzycPodgl"));
    Label5->setText(tekst("lPrzyRaportPodgl"));
    rbTrasyWekt->setText(tekst("cbPPMapWek"));
    // One key serves two buttons: each pair offers the same choice between the vector map and the
    // outside map, for routes and for map buttons.
    rbGuzikiMapy_Wekt->setText(tekst("cbPPMapWek"));
    rbTrasyZew->setText(tekst("cbPPMapZew"));
    rbGuzikiMapy_Zew->setText(tekst("cbPPMapZew"));
    Label1->setText(tekst("lSMSwielpoz"));
    cbDystStac->setText(tekst("cbDystStac"));
    cbDystVMin->setText(tekst("cbDystVMin"));
    Button6->setText(tekst("bClearMemMap"));
    Label6->setText(tekst("LabDekAdr"));
    rbAdrMC->setText(tekst("DekAdrMC"));
    rbAdrTP->setText(tekst("DekAdrTP"));
    // These three texts belong to the outside map's parameter window. They are kept in members
    // because Button3Click() creates that window only when it is needed.
    ParamMapZCap = tekst("ParamMapZCap");
    ParamMapZLab1 = tekst("ParamMapZLab1");
    ParamMapZLab2 = tekst("ParamMapZLab2");
    Button1->setText(PomoceVL::TekstGlobalnyLub("butOK", "OK"));
    Button2->setText(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"));
}

void TOOpcjeZaawansowane::showEvent(QShowEvent *event)
{
    // The controls are filled before the base class handles the event, so a reused dialog opens
    // with current values instead of edits left from a cancelled session.
    FormShow();
    QDialog::showEvent(event);
}

// Loads the values and the access flags, then sets the controls. Disabling or hiding a control
// does not change its checked state, so an option the user cannot reach still gets its loaded
// value and odczytaj() returns it unchanged.
void TOOpcjeZaawansowane::FormShow()
{
    const TWartosciOpcjiZaaw w = Logika.Pokaz();
    const TDostepnoscOpcjiZaaw d = Logika.Dostepnosc();
    // The full copy carries the fields that have no control here, such as OknoMapyZew and
    // PlikMapyZew, through to saving. Replacing it also drops changes from Button3Click() that
    // were never confirmed with Button1.
    m_ukryte = w;

    for (QCheckBox *c : {cbGoogleNW, cbTrasaNW, cbStanFlotyNW, cbKorytarzeNW, cbGoogleWQ}) {
        // Hidden as well as disabled. The boxes are still given their values further down, so
        // saving from an account without these windows keeps the stored choices.
        c->setEnabled(d.noweOkna);
        c->setVisible(d.noweOkna);
    }
    gbNoweOkna->setVisible(d.noweOkna); // no empty frame
    gbTrasy->setEnabled(d.analizaTras);
    cbAutouruchPodglWew->setEnabled(d.analizaTras);

    cbTPlusON->setChecked(w.cbTPlusON);
    // Both buttons of a pair are set because Qt ignores unchecking the checked button of an
    // exclusive group. With cbTPlusON false, the line above alone could leave the old choice
    // standing; checking the partner moves it. The other radio pairs below follow the same
    // pattern.
    RadioButton1->setChecked(!w.cbTPlusON);
    cbDekodujAdresy->setChecked(w.cbDekodujAdresy);
    cbDekodujAdresy->setEnabled(d.dekodowanie);
    rbAdrMC->setChecked(w.rbAdrMC);
    rbAdrTP->setChecked(!w.rbAdrMC);
    // The same rule as in the click handlers: rbAdrTP can be chosen only while cbTPlusON is the
    // selected outside map program.
    rbAdrTP->setEnabled(w.cbTPlusON);
    cbFastAdr->setChecked(w.cbFastAdr);
    cbAutouruchPodglWew->setChecked(w.cbAutouruchPodglWew);
    cbAutouruchPodglZew->setChecked(w.cbAutouruchPodglZew);
    cbAutouruchPodglStanu->setChecked(w.cbAutouruchPodglStanu);
    rbTrasyZew->setChecked(w.rbTrasyZew);
    rbTrasyWekt->setChecked(!w.rbTrasyZew);
    rbGuzikiMapy_Zew->setChecked(w.rbGuzikiMapy_Zew);
    rbGuzikiMapy_Wekt->setChecked(!w.rbGuzikiMapy_Zew);
    eWielpozMin->setText(w.eWielpozMin);
    cbDystStac->setChecked(w.cbDystStac);
    cbDystVMin->setChecked(w.cbDystVMin);
    eDystVMin->setText(w.eDystVMin);
    // At most one of the three comparisons holds. With a value outside 1 to 3, none of the buttons
    // is checked by these lines, so an earlier choice stays as it was.
    rbMWMC->setChecked(w.TrybMapy == 1);
    rbMWMCXML->setChecked(w.TrybMapy == 2);
    rbMWGoogle->setChecked(w.TrybMapy == 3);
    rbMWMCAdr->setText(w.rbMWMCAdr);
    rbMGSat->setChecked(w.rbMGSat);
    rbMGStd->setChecked(!w.rbMGSat);
    eGGTOut->setText(w.eGGTOut);
    // The slider limits the value to its range: 0 becomes 1 and 12 becomes 8. odczytaj() later
    // returns the limited number, so saving can change a stored value that was out of range.
    tbMapa->setValue(w.tbMapa);
    cbMC2->setChecked(w.cbMC2);
    cbBrakMapyEuro->setChecked(w.cbBrakMapyEuro);
    eMaxKaf->setText(w.eMaxKaf);
    rbEkspPDF1Poz->setChecked(w.rbEkspPDF1Poz);
    rbEkspPDF1Pion->setChecked(!w.rbEkspPDF1Poz);
    // Limited in the same way to 50 to 400, so a stored 30 shows as 50.
    tbEkspPDF1IloscInfo->setValue(w.tbEkspPDF1IloscInfo);
    cbEkspPDF1DrukTyt->setChecked(w.cbEkspPDF1DrukTyt);
    cbEkspPDF1Monochrom->setChecked(w.cbEkspPDF1Monochrom);
    rbEkspPDF2Poz->setChecked(w.rbEkspPDF2Poz);
    rbEkspPDF2Pion->setChecked(!w.rbEkspPDF2Poz);
    tbEkspPDF2IloscInfo->setValue(w.tbEkspPDF2IloscInfo);
    cbEkspPDF2DrukTyt->setChecked(w.cbEkspPDF2DrukTyt);
    eMarginesPoz->setText(w.eMarginesPoz);
    eMarginesPion->setText(w.eMarginesPion);
    // Written directly because setValue() emits nothing when the slider already stands at that
    // value, for example when 50 is loaded on the first show. The text comes from the slider, not
    // from w, so it shows the limited value.
    lEkspPDF1->setText(QString::number(tbEkspPDF1IloscInfo->value()) + QLatin1Char('%'));
    lEkspPDF2->setText(QString::number(tbEkspPDF2IloscInfo->value()) + QLatin1Char('%'));
    cbEV_NiePrzeliczajOstatniejDoby->setChecked(w.cbEV_NiePrzeliczajOstatniejDoby);
    cbBrakDniSwiat->setChecked(w.cbBrakDniSwiat);
    // Handled like TrybMapy: a number other than 1, 2 or 3 checks none of the buttons.
    cbJustL->setChecked(w.Just == 1);
    cbJustC->setChecked(w.Just == 2);
    cbJustR->setChecked(w.Just == 3);
    cbTytulyBold->setChecked(w.cbTytulyBold);
    // True selects the point at index 0 and false the comma at index 1; odczytaj() reverses this.
    cbKropkaPrzecinek->setCurrentIndex(w.cbKropka ? 0 : 1);
    cbAutoPobierajNotatki->setChecked(w.cbAutoPobierajNotatki);
    cbZnikGuz->setChecked(w.cbZnikGuz);
    cbOnLineWTle->setChecked(w.cbOnLineWTle);
    cbAutoComplete->setChecked(w.cbAutoComplete);
    cbNadpiszTrustedEvents->setChecked(w.cbNadpiszTrustedEvents);
    // Only the visibility depends on the access flag. The box has already received its value, so a
    // hidden setting passes through saving as it was loaded.
    cbNadpiszTrustedEvents->setVisible(d.trustedEvents);
    eHintWindowSek->setText(w.eHintWindowSek);
    ePrzeglad->setText(w.ePrzeglad);
    eWyborKierowcowTacho_MaxDniOld->setText(w.eWyborKierowcowTacho_MaxDniOld);
    cbGoogleNW->setChecked(w.cbGoogleNW);
    cbTrasaNW->setChecked(w.cbTrasaNW);
    cbStanFlotyNW->setChecked(w.cbStanFlotyNW);
    cbKorytarzeNW->setChecked(w.cbKorytarzeNW);
    cbGoogleWQ->setChecked(w.cbGoogleWQ);
    cbAutoImp_Kierowcy->setChecked(w.cbAutoImp_Kierowcy);
    cbAutoImpKier_KasBrakSrv->setChecked(w.cbAutoImpKier_KasBrakSrv);
    cbAutoImp_Komponenty->setChecked(w.cbAutoImp_Komponenty);
    cbAutoImp_WejsciaWirt->setChecked(w.cbAutoImp_WejsciaWirt);
    cbAutoImp_Obszary->setChecked(w.cbAutoImp_Obszary);
    cbAutoImp_FakTank->setChecked(w.cbAutoImp_FakTank);
    cbAutoImp_Strefy->setChecked(w.cbAutoImp_Strefy);
    cbAutoImp_Korytarze->setChecked(w.cbAutoImp_Korytarze);
    cbAutoImp_OpisyPojazdow->setChecked(w.cbAutoImp_OpisyPojazdow);
    // the embedded browser's cache cleaner comes with the web map pages
    Button17->setEnabled(velmo::webCacheCleanerInstalled());
    // Called directly because setChecked() emits no toggled signal when the state stays the same.
    // The enabled state of the address field and the map style controls would otherwise depend on
    // what was selected before. The next call does the same for the bandwidth label.
    rbMWGoogleClick();
    tbMapaChange();
}

// Builds the record to save, starting from m_ukryte and overwriting the fields that have a
// control. A new option needs a line here and one in FormShow(); if it is missing here, the user's
// change is lost and the loaded value is saved again.
TWartosciOpcjiZaaw TOOpcjeZaawansowane::odczytaj() const
{
    TWartosciOpcjiZaaw w = m_ukryte; // the hidden ones and the outside map's texts as they are
    w.cbTPlusON = cbTPlusON->isChecked();
    w.cbDekodujAdresy = cbDekodujAdresy->isChecked();
    // One button of a pair is enough, since the other is its opposite. The pairs for routes, map
    // buttons, map style and page orientation are read in the same way.
    w.rbAdrMC = rbAdrMC->isChecked();
    w.cbFastAdr = cbFastAdr->isChecked();
    w.cbAutouruchPodglWew = cbAutouruchPodglWew->isChecked();
    w.cbAutouruchPodglZew = cbAutouruchPodglZew->isChecked();
    w.cbAutouruchPodglStanu = cbAutouruchPodglStanu->isChecked();
    w.rbTrasyZew = rbTrasyZew->isChecked();
    w.rbGuzikiMapy_Zew = rbGuzikiMapy_Zew->isChecked();
    w.eWielpozMin = eWielpozMin->text();
    w.cbDystStac = cbDystStac->isChecked();
    w.cbDystVMin = cbDystVMin->isChecked();
    w.eDystVMin = eDystVMin->text();
    // Tested from 3 downwards, with 1 as the fallback. With rbMWMCXML checked the first test fails
    // and the second gives 2; with rbMWMC checked, or none of the three, the result is 1.
    w.TrybMapy = rbMWGoogle->isChecked() ? 3 : rbMWMCXML->isChecked() ? 2 : 1;
    w.rbMWMCAdr = rbMWMCAdr->text();
    w.rbMGSat = rbMGSat->isChecked();
    w.eGGTOut = eGGTOut->text();
    // The level from 1 to 8 is stored, not the percentage shown in Label11.
    w.tbMapa = tbMapa->value();
    w.cbMC2 = cbMC2->isChecked();
    w.cbBrakMapyEuro = cbBrakMapyEuro->isChecked();
    w.eMaxKaf = eMaxKaf->text();
    w.rbEkspPDF1Poz = rbEkspPDF1Poz->isChecked();
    w.tbEkspPDF1IloscInfo = tbEkspPDF1IloscInfo->value();
    w.cbEkspPDF1DrukTyt = cbEkspPDF1DrukTyt->isChecked();
    w.cbEkspPDF1Monochrom = cbEkspPDF1Monochrom->isChecked();
    w.rbEkspPDF2Poz = rbEkspPDF2Poz->isChecked();
    w.tbEkspPDF2IloscInfo = tbEkspPDF2IloscInfo->value();
    w.cbEkspPDF2DrukTyt = cbEkspPDF2DrukTyt->isChecked();
    w.eMarginesPoz = eMarginesPoz->text();
    w.eMarginesPion = eMarginesPion->text();
    w.cbEV_NiePrzeliczajOstatniejDoby = cbEV_NiePrzeliczajOstatniejDoby->isChecked();
    w.cbBrakDniSwiat = cbBrakDniSwiat->isChecked();
    // Centre is tested first and gives 2, right gives 3, and 1 stands for left as well as for no
    // selection at all.
    w.Just = cbJustC->isChecked() ? 2 : cbJustR->isChecked() ? 3 : 1;
    w.cbTytulyBold = cbTytulyBold->isChecked();
    w.cbKropka = cbKropkaPrzecinek->currentIndex() == 0;
    w.cbAutoPobierajNotatki = cbAutoPobierajNotatki->isChecked();
    w.cbZnikGuz = cbZnikGuz->isChecked();
    w.cbOnLineWTle = cbOnLineWTle->isChecked();
    w.cbAutoComplete = cbAutoComplete->isChecked();
    w.cbNadpiszTrustedEvents = cbNadpiszTrustedEvents->isChecked();
    // The numeric fields go out as the text typed, without trimming or conversion, so interpreting
    // an empty or non-numeric entry is left to Logika.
    w.eHintWindowSek = eHintWindowSek->text();
    w.ePrzeglad = ePrzeglad->text();
    w.eWyborKierowcowTacho_MaxDniOld = eWyborKierowcowTacho_MaxDniOld->text();
    w.cbGoogleNW = cbGoogleNW->isChecked();
    w.cbTrasaNW = cbTrasaNW->isChecked();
    w.cbStanFlotyNW = cbStanFlotyNW->isChecked();
    w.cbKorytarzeNW = cbKorytarzeNW->isChecked();
    w.cbGoogleWQ = cbGoogleWQ->isChecked();
    w.cbAutoImp_Kierowcy = cbAutoImp_Kierowcy->isChecked();
    w.cbAutoImpKier_KasBrakSrv = cbAutoImpKier_KasBrakSrv->isChecked();
    w.cbAutoImp_Komponenty = cbAutoImp_Komponenty->isChecked();
    w.cbAutoImp_WejsciaWirt = cbAutoImp_WejsciaWirt->isChecked();
    w.cbAutoImp_Obszary = cbAutoImp_Obszary->isChecked();
    w.cbAutoImp_FakTank = cbAutoImp_FakTank->isChecked();
    w.cbAutoImp_Strefy = cbAutoImp_Strefy->isChecked();
    w.cbAutoImp_Korytarze = cbAutoImp_Korytarze->isChecked();
    w.cbAutoImp_OpisyPojazdow = cbAutoImp_OpisyPojazdow->isChecked();
    return w;
}

void TOOpcjeZaawansowane::Button1Click()
{
    // The controls are read before the dialog closes, so what is saved is exactly what the user
    // confirmed.
    const TWartosciOpcjiZaaw w = odczytaj();
    // the window closes before a restart message, which then ends the program
    accept();
    Logika.Zatwierdz(w);
}

void TOOpcjeZaawansowane::RadioButton1Click()
{
    // Without cbTPlusON the rbAdrTP source is unavailable, so the button is disabled and the
    // address choice moves to rbAdrMC. Checking rbAdrMC is the decisive step, because an exclusive
    // group ignores unchecking its current button.
    rbAdrTP->setEnabled(false);
    rbAdrTP->setChecked(false);
    rbAdrMC->setChecked(true);
}

void TOOpcjeZaawansowane::cbTPlusONClick()
{
    // Only makes rbAdrTP available again. The selection stays where it is, so after a switch to
    // RadioButton1 and back rbAdrMC remains chosen until the user changes it.
    rbAdrTP->setEnabled(true);
}

// Derives the enabled states from the selected map source: style and timeout belong to Google
// maps, the address field to rbMWMC. With rbMWMCXML selected, both sets are disabled. Disabled
// fields keep their contents and are still read by odczytaj().
void TOOpcjeZaawansowane::rbMWGoogleClick()
{
    const bool on = rbMWGoogle->isChecked();
    // The list type is spelled out because the elements are different widget classes, from which
    // no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{rbMGStd, rbMGSat, lGGTOut, eGGTOut})
        w->setEnabled(on);
    rbMWMCAdr->setEnabled(rbMWMC->isChecked());
}

void TOOpcjeZaawansowane::tbMapaChange()
{
    // ProcentPasma() is static, so the label uses the conversion from the logic class and the
    // dialog holds no second copy of the formula.
    Label11->setText(QString::number(TOpcjeZaawansowaneLogika::ProcentPasma(tbMapa->value()))
                     + QLatin1Char('%'));
}

void TOOpcjeZaawansowane::Button3Click()
{
    // Works on copies, so that a cancelled window leaves m_ukryte as it was. The starting texts
    // include an earlier confirmed change from the same session.
    QString okno = m_ukryte.OknoMapyZew, plik = m_ukryte.PlikMapyZew;
    bool ok = false;
    // When the function ParametryMapyZew is set, it takes the place of the built-in window. It has
    // to report acceptance through its result and leave the new texts in okno and plik, which are
    // used below for both paths.
    if (ParametryMapyZew) {
        ok = ParametryMapyZew(okno, plik);
    } else {
        TOParametryMapyZew d(this);
        d.setWindowTitle(ParamMapZCap);
        d.Label1->setText(ParamMapZLab1);
        d.Label2->setText(ParamMapZLab2);
        d.Button1->setText(PomoceVL::TekstGlobalnyLub("butOK", "OK"));
        d.Button2->setText(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"));
        d.Edit1->setText(okno);
        d.Edit2->setText(plik);
        d.exec();
        // Acceptance is taken from Wynik, not from the result of exec(). The edits are copied back
        // in either case, but the test of ok below discards them when the window was not accepted.
        ok = d.Wynik;
        okno = d.Edit1->text();
        plik = d.Edit2->text();
    }
    if (!ok)
        return;
    // Only the pending copy changes here. The two texts reach Logika when Button1 is pressed,
    // because odczytaj() starts from m_ukryte. Each text is cut with its own capacity constant,
    // since the limits of the two record fields are defined separately.
    m_ukryte.OknoMapyZew = velmo::cutToCp1250Bytes(okno, TRekOpcjeZaaw::kPojemnoscOknoMapyZew);
    m_ukryte.PlikMapyZew = velmo::cutToCp1250Bytes(plik, TRekOpcjeZaaw::kPojemnoscPlikMapyZew);
}

void TOOpcjeZaawansowane::Button6Click()
{
    // Any answer but yes returns before the cursor is changed, so the early exit has nothing to
    // restore.
    if (!velmo::ui().askYesNo(QStringLiteral("Uwaga! Operacja może potrwać dłuższy czas. "
                                             "Kontynuować?"),
                              QStringLiteral("Uwaga")))
        return;
    // The wait cursor covers only the deletion. It is reset before the closing message, so the
    // user does not meet a busy cursor while a window waits for an answer.
    Robocze::KursorCzekaj();
    CzyscCache::KasujMapy(true);
    Robocze::KursorDomyslny();
    velmo::ui().showMessage(QStringLiteral("Zakończono usuwanie"),
                            QStringLiteral("Zakończono usuwanie"), velmo::MessageKind::Information);
}

void TOOpcjeZaawansowane::Button7Click()
{
    // Runs at once and asks nothing in this handler. The result does not depend on whether the
    // dialog is later confirmed or cancelled; the same is true of the next two handlers.
    CzyscCache::UsunIkonyPojazdow();
}
void TOOpcjeZaawansowane::Button8Click()
{
    CzyscCache::KasujZdarzenia();
}
void TOOpcjeZaawansowane::Button9Click()
{
    CzyscCache::KasujMetadane(true);
}

void TOOpcjeZaawansowane::Button10Click()
{
    // The window is modal and its result is not used. Nothing from it enters m_ukryte, so the
    // outcome of this dialog does not affect it.
    TOWaznoscCache w(this);
    w.exec();
}

void TOOpcjeZaawansowane::Button11Click()
{
    // The window is a shared global object that may not exist, in which case the button does
    // nothing.
    if (OParametryFunkcjonalnosci)
        OParametryFunkcjonalnosci->exec();
}

void TOOpcjeZaawansowane::Button12Click()
{
    // the program ends after the copy: the window goes first
    accept();
    // Unlike Button1Click(), this path calls neither odczytaj() nor Zatwierdz(), so other edits
    // made in the dialog are not saved.
    Logika.PrzypiszStareDane();
}

void TOOpcjeZaawansowane::Button14Click()
{
    TOpcjeZaawansowaneLogika::SprawdzAktualizacje();
    // The accessor returns a reference, so the assignment writes directly into the main window's
    // counter. Without a main window the check above still runs and only this step is skipped.
    if (OOGlowneVL)
        OOGlowneVL->LicznikAktualizacji() = 7;
}

void TOOpcjeZaawansowane::Button15Click()
{
    // Deletion starts only after the confirmation; a refusal leaves the address package untouched.
    if (!Robocze::Potwierdz())
        return;
    CzyscCache::UsunAdrePak();
}

void TOOpcjeZaawansowane::Button17Click()
{
    // FormShow() enables this button only when a web cache cleaner is installed, so the handler
    // does not test for one again.
    Robocze::WyczyscCacheInternetu(true);
}

namespace velmo {

void registerAdvancedOptionsWindow()
{
    // Registers a factory under the class name. A call creates a new dialog with owner as its Qt
    // parent, so the owner deletes it at the latest with itself.
    registerCommandWindow(QStringLiteral("TOOpcjeZaawansowane"),
                          [](QWidget *owner) { return new TOOpcjeZaawansowane(owner); });
}

void registerAdvancedOptionsShots()
{
    // The names follow the order in which budujStrony() adds the tabs, because the same index
    // selects the page. For i = 2 the shot is called TOOpcjeZaawansowane_3_Start and shows the
    // third tab. A new page needs an entry here and a higher loop limit.
    const char *const strony[] = {"Mapy", "MapaZew", "Start", "Raporty", "Interfejs", "Cache"};
    for (int i = 0; i < 6; ++i)
        registerShot(QStringLiteral("TOOpcjeZaawansowane_%1_%2")
                             .arg(i + 1)
                             .arg(QString::fromLatin1(strony[i])),
                     [i] {
                         // an account with the newer windows, so that every control shows
                         glowny::ZezwoleniaListy |= 1 << 12;
                         auto *w = new TOOpcjeZaawansowane();
                         // Fills the controls without waiting for a show event. If the window is
                         // shown later, FormShow() runs again but does not touch the tab index, so
                         // the chosen page stays in front.
                         w->FormShow();
                         w->Strony->setCurrentIndex(i);
                         return w;
                     });
    // This window normally gets its texts from Button3Click(); here it is built alone, so the two
    // fields are given sample contents.
    registerShot(QStringLiteral("TOParametryMapyZew"), [] {
        auto *d = new TOParametryMapyZew();
        d->Edit1->setText(QStringLiteral("Import ścieżki"));
        d->Edit2->setText(QStringLiteral("/opt/mapa/Mapa.exe"));
        return d;
    });
}

} // namespace velmo
