/*
 * Runs the options dialog of the map window over a shared data object. Wypelnij copies the stored
 * options into the controls, and PrzejmijPola and PrzejmijKonfiguracje copy them back when called;
 * the OK button itself only sets Wynik and closes. Route colours and highlight rules work
 * differently: they change in the shared data at once, are written to file straight away with the
 * exception of a loaded template, and so are not undone by Cancel. The pickers, the rule editor
 * and the fixed-areas window are called through replaceable functions.
 */
#include "reporting/ui/mainmap/MXGlowneMapa_Opcje.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/RoboczeKontrolki.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObszaryStaleOpcje.h"
#include "maps/ui/ObszaryStaleOpcje.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "reporting/mainmap/MXGlowneMapa_Opcje.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a check box with its object name set. The name goes through fromLatin1, so it must be
// plain Latin-1 text.
QCheckBox *pole(QWidget *rodzic, const char *nazwa, const QString &tekst)
{
    auto *c = new QCheckBox(tekst, rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    return c;
}

// Makes a narrow box for whole numbers from 0 to 99999. The validator limits what can be typed but
// an empty box is still possible, so the values are read through wartosc.
QLineEdit *liczba(QWidget *rodzic, const char *nazwa, int szerokosc = 44)
{
    auto *e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setFixedWidth(szerokosc);
    e->setValidator(new QIntValidator(0, 99999, e));
    return e;
}

// Reads a number with a fallback: " 60 " gives 60, while an empty or unreadable text gives
// domyslna. The separate flag is needed because toInt returns 0 on failure, and 0 is also a valid
// entry.
int wartosc(const QLineEdit *e, int domyslna)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : domyslna;
}

} // namespace

// The dialog keeps a reference to the caller's data, which must therefore outlive it. The order
// matters: controls first, then connections and the default functions, and last the rules and
// Wypelnij, which need the controls to exist.
TOMXGlowneMapa_Opcje::TOMXGlowneMapa_Opcje(TOMXGlowneMapaDane &dane, QWidget *parent)
    : QDialog(parent)
    , m_dane(dane)
{
    setObjectName(QStringLiteral("OMXGlowneMapa_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    PageControl1 = new QTabWidget(this);

    // --- "Parametry główne"
    auto *s1 = new QWidget;
    auto *g1 = new QGridLayout(s1);
    g1->setContentsMargins(12, 12, 12, 12);
    g1->setHorizontalSpacing(24);
    g1->setVerticalSpacing(6);
    auto *mapa = new QGroupBox(QStringLiteral("Na mapie"), s1);
    auto *lm = new QVBoxLayout(mapa);
    cbObszary = pole(mapa, "cbObszary", QStringLiteral("Obszary"));
    cbStrefy = pole(mapa, "cbStrefy", QStringLiteral("Strefy"));
    cbObszaryS = pole(mapa, "cbObszaryS", QStringLiteral("Stałe"));
    cbNazwyObs = pole(mapa, "cbNazwyObs", QStringLiteral("Nazwy obszarów"));
    cbSymbole = pole(mapa, "cbSymbole", QStringLiteral("Symbole"));
    cbDrogiPlatne = pole(mapa, "cbDrogiPlatne", QStringLiteral("Drogi płatne"));
    cbKorytarze = pole(mapa, "cbKorytarze", QStringLiteral("Korytarze"));
    lm->addWidget(cbObszary);
    // Indented under the areas box because it depends on it: cbObszaryClick enables it only while
    // areas are shown.
    auto *wc = new QHBoxLayout;
    wc->addSpacing(18);
    wc->addWidget(cbStrefy);
    lm->addLayout(wc);
    for (QCheckBox *c : {cbObszaryS, cbNazwyObs, cbSymbole, cbDrogiPlatne, cbKorytarze})
        lm->addWidget(c);
    auto *skala = new QHBoxLayout;
    skala->addWidget(new QLabel(QStringLiteral("Obszary widoczne od skali:"), mapa));
    eSkalaObs = liczba(mapa, "eSkalaObs", 36);
    skala->addWidget(eSkalaObs);
    skala->addStretch(1);
    lm->addLayout(skala);
    // Spans two rows so that the two smaller groups can stand one above the other beside it.
    g1->addWidget(mapa, 0, 0, 2, 1);

    auto *nos = new QGroupBox(QStringLiteral("Zamiast wykresu temperatury2 pokaż: "), s1);
    auto *ln = new QVBoxLayout(nos);
    for (int i = 0; i < 4; ++i) {
        // The names count from 1, so index 0 is "cbNOS1". The temporary byte array behind
        // constData() lives until the end of the whole statement, long enough for the call to copy
        // the name.
        cbNOS[std::size_t(i)] = pole(nos, QStringLiteral("cbNOS%1").arg(i + 1).toLatin1().constData(),
                                     QStringLiteral("Nacisk na oś %1").arg(i + 1));
        ln->addWidget(cbNOS[std::size_t(i)]);
    }
    g1->addWidget(nos, 0, 1);
    auto *dane1 = new QGroupBox(QStringLiteral("Dane"), s1);
    auto *ld = new QVBoxLayout(dane1);
    cbDaneZCzuwania = pole(dane1, "cbDaneZCzuwania", QStringLiteral("Dane z okresu czuwania"));
    cbPominBadPoz = pole(dane1, "cbPominBadPoz", QStringLiteral("Pomiń błędne pozycje"));
    cbPominBadPoz->setToolTip(QStringLiteral("Pomija dane z błędną pozycją"));
    ld->addWidget(cbDaneZCzuwania);
    ld->addWidget(cbPominBadPoz);
    g1->addWidget(dane1, 1, 1);
    auto *przyciski1 = new QHBoxLayout;
    przyciski1->setSpacing(8);
    Button2 = new QPushButton(QStringLiteral("Wybrane obszary"), s1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Obszary stałe"), s1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button5 = new QPushButton(QStringLiteral("Klasy obszarów"), s1);
    Button5->setObjectName(QStringLiteral("Button5"));
    przyciski1->addWidget(Button2);
    przyciski1->addWidget(Button3);
    przyciski1->addWidget(Button5);
    przyciski1->addStretch(1);
    g1->addLayout(przyciski1, 2, 0, 1, 2);
    g1->setRowStretch(3, 1);
    PageControl1->addTab(s1, QStringLiteral("Parametry główne"));

    // --- "Opcje wyświetlania trasy"
    auto *s2 = new QWidget;
    auto *l2 = new QGridLayout(s2);
    l2->setContentsMargins(12, 12, 12, 12);
    l2->setVerticalSpacing(6);
    l2->setHorizontalSpacing(10);
    auto *klasy = new QGroupBox(QStringLiteral("Klasy prędkości"), s2);
    auto *lk = new QGridLayout(klasy);
    // Five colours need only four limits. The first four rows each have an upper speed, and the
    // fifth stands for everything above the last one. With limits 25, 50, 75 and 100, row 3
    // reaches 100 and row 4 takes the speeds over it.
    for (int i = 0; i < 5; ++i) {
        auto *b = new QToolButton(klasy);
        b->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        b->setFixedSize(34, 18);
        b->setIconSize(QSize(30, 14));
        b->setAutoRaise(true);
        b->setToolTip(QStringLiteral("Zmień kolor"));
        Image[std::size_t(i)] = b;
        lk->addWidget(b, i, 0);
        // The index is captured by value; a reference would dangle once the loop has ended.
        connect(b, &QToolButton::clicked, this, [this, i] { ProbkaClick(i); });
        if (i < 4) {
            lk->addWidget(new QLabel(QStringLiteral("Oznaczenie prędkości do: "), klasy), i, 1);
            Edit[std::size_t(i)] = liczba(klasy, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData());
            lk->addWidget(Edit[std::size_t(i)], i, 2);
            lk->addWidget(new QLabel(QStringLiteral("km/h"), klasy), i, 3);
        } else {
            lk->addWidget(new QLabel(QStringLiteral("Oznaczenie prędkości większej"), klasy), i, 1, 1, 3);
        }
    }
    lk->setColumnStretch(4, 1);
    l2->addWidget(klasy, 0, 0, 1, 2);
    auto *szer = new QHBoxLayout;
    szer->addWidget(new QLabel(QStringLiteral("Szerokość trasy:"), s2));
    tb1 = new QSlider(Qt::Horizontal, s2);
    tb1->setObjectName(QStringLiteral("tb1"));
    // Wypelnij clamps the stored width to the same 1 to 10, so the two ranges must be changed
    // together.
    tb1->setRange(1, 10);
    tb1->setTickPosition(QSlider::TicksBelow);
    tb1->setFixedWidth(160);
    szer->addWidget(tb1);
    szer->addStretch(1);
    l2->addLayout(szer, 1, 0, 1, 2);
    auto *otocz = new QHBoxLayout;
    otocz->setSpacing(4);
    cbOtoczenieAnim = pole(s2, "cbOtoczenieAnim",
                           QStringLiteral("Wyświetlaj trasę tylko z otoczenia animacji:"));
    otocz->addWidget(cbOtoczenieAnim);
    eOtoczD = liczba(s2, "eOtoczD", 34);
    eOtoczH = liczba(s2, "eOtoczH", 34);
    eOtoczM = liczba(s2, "eOtoczM", 34);
    // The days, hours and minutes of one time span; they are stored together as a single number of
    // minutes.
    for (auto [e, j] : {std::pair{eOtoczD, "d"}, std::pair{eOtoczH, "h"}, std::pair{eOtoczM, "m"}}) {
        otocz->addWidget(e);
        otocz->addWidget(new QLabel(QString::fromLatin1(j), s2));
        otocz->addSpacing(6);
    }
    otocz->addStretch(1);
    l2->addLayout(otocz, 2, 0, 1, 2);
    auto *tryb = new QGroupBox(QStringLiteral("Tryb trasy"), s2);
    auto *lt = new QVBoxLayout(tryb);
    rbTrasaZOznaczeniemPredkosci = new QRadioButton(QStringLiteral("Trasa z oznaczeniem prędkości"), tryb);
    rbTrasaZOznaczeniemPredkosci->setObjectName(QStringLiteral("rbTrasaZOznaczeniemPredkosci"));
    RadioButton2 = new QRadioButton(QStringLiteral("Trasa z oznaczeniem kierunków"), tryb);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    lt->addWidget(rbTrasaZOznaczeniemPredkosci);
    lt->addWidget(RadioButton2);
    l2->addWidget(tryb, 3, 0);
    auto *strzalki = new QGroupBox(QStringLiteral("Strzałki"), s2);
    auto *ls = new QGridLayout(strzalki);
    Label16 = new QLabel(QStringLiteral("Przekroczenie RPM"), strzalki);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17 = new QLabel(QStringLiteral("Przekroczenie prędkości"), strzalki);
    Label17->setObjectName(QStringLiteral("Label17"));
    QLabel *const opisy[3] = {new QLabel(QStringLiteral("Oznaczenie trasy"), strzalki), Label16, Label17};
    for (int i = 0; i < 3; ++i) {
        auto *im = new QLabel(strzalki);
        // Gives the names Image6 to Image8, since Image1 to Image5 already belong to the colour
        // samples.
        im->setObjectName(QStringLiteral("Image%1").arg(i + 6));
        im->setFixedSize(22, 22);
        ImageStrzalki[std::size_t(i)] = im;
        ls->addWidget(im, i, 0);
        ls->addWidget(opisy[i], i, 1);
    }
    l2->addWidget(strzalki, 3, 1);
    l2->setRowStretch(4, 1);
    PageControl1->addTab(s2, QStringLiteral("Opcje wyświetlania trasy"));

    // --- "Wyróżnianie aktywacji wejść"
    auto *s3 = new QWidget;
    auto *l3 = new QVBoxLayout(s3);
    l3->setContentsMargins(12, 12, 12, 12);
    cbWyrWeKol = pole(s3, "cbWyrWeKol", QStringLiteral("Włącz wyróżnianie aktywacji wejść kolorem"));
    l3->addWidget(cbWyrWeKol);
    // Column 0 holds the text of a rule and column 1 its colour. Row numbers equal the indexes in
    // RegulyWyroznienia, which the edit and delete commands rely on, so the table must not be
    // sorted on its own.
    eKolorsWe = new QTableWidget(0, 2, s3);
    eKolorsWe->setObjectName(QStringLiteral("eKolorsWe"));
    eKolorsWe->horizontalHeader()->hide();
    eKolorsWe->verticalHeader()->hide();
    eKolorsWe->verticalHeader()->setDefaultSectionSize(18);
    eKolorsWe->setColumnWidth(0, 446);
    eKolorsWe->setColumnWidth(1, 99);
    eKolorsWe->setSelectionBehavior(QAbstractItemView::SelectRows);
    eKolorsWe->setSelectionMode(QAbstractItemView::SingleSelection);
    eKolorsWe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two column widths and 4 pixels to spare: 549 in all, so both columns fit without
    // scrolling.
    eKolorsWe->setMinimumWidth(446 + 99 + 4);
    l3->addWidget(eKolorsWe, 1);
    auto *p3 = new QHBoxLayout;
    Button6 = new QPushButton(QStringLiteral("Dodaj"), s3);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button7 = new QPushButton(QStringLiteral("Edytuj"), s3);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button8 = new QPushButton(QStringLiteral("Usuń"), s3);
    Button8->setObjectName(QStringLiteral("Button8"));
    BitBtn8 = new QToolButton(s3);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    BitBtn8->setText(QStringLiteral("Zapisz szablon"));
    BitBtn8->setToolTip(QStringLiteral("Zapisz wyróżnianie jako szablon"));
    BitBtn9 = new QToolButton(s3);
    BitBtn9->setObjectName(QStringLiteral("BitBtn9"));
    BitBtn9->setText(QStringLiteral("Odczytaj szablon"));
    BitBtn9->setToolTip(QStringLiteral("Odczytaj szablon wyróżniania"));
    for (QWidget *w : {static_cast<QWidget *>(Button6), static_cast<QWidget *>(Button7),
                       static_cast<QWidget *>(Button8)})
        p3->addWidget(w);
    p3->addStretch(1);
    p3->addWidget(BitBtn8);
    p3->addWidget(BitBtn9);
    l3->addLayout(p3);
    PageControl1->addTab(s3, QStringLiteral("Wyróżnianie aktywacji wejść"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button4 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(Button1);
    dol->addWidget(Button4);
    auto *glowny = new QVBoxLayout(this);
    glowny->addWidget(PageControl1, 1);
    glowny->addLayout(dol);

    // toggled is sent only when the state really changes, which is why Wypelnij also calls
    // cbObszaryClick directly.
    connect(cbObszary, &QCheckBox::toggled, this, [this] { cbObszaryClick(); });
    // Only records the result and closes. The caller has to check Wynik and then take over the
    // controls' values.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(Button4, &QPushButton::clicked, this, [this] { reject(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(BitBtn8, &QToolButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn9, &QToolButton::clicked, this, [this] { BitBtn9Click(); });
    // WybierzKorytarze gets no default here, so the button does nothing until the owner installs
    // one.
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (WybierzKorytarze)
            WybierzKorytarze();
    });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Opens the choice of displayed area classes directly on the areas object and does nothing
    // without one.
    connect(Button5, &QPushButton::clicked, this, [this] {
        if (Obszary)
            Obszary->WybierzWyswietlane();
    });

    // the other windows it opens, unless replaced
    NazwaSzablonu = [this] {
        return TOWprowadzTekst::Zapytaj(this, QStringLiteral("Wprowadź nazwę szablonu"), QString(), 40);
    };
    // The picker gives no name both when it is cancelled and when OK is pressed with nothing
    // selected.
    WyborSzablonu = [this](const QStringList &nazwy) -> std::optional<QString> {
        TOWyborZListy d(this);
        d.ListBox1->addItems(nazwy);
        d.exec();
        if (d.Wynik != 1 || !d.ListBox1->currentItem())
            return std::nullopt;
        return d.ListBox1->currentItem()->text();
    };
    // Returns true only when the window was accepted; Button3Click reloads the fixed areas on that
    // answer.
    PokazObszaryStale = [this] {
        TOObszaryStaleOpcje d(this);
        return d.exec() == QDialog::Accepted;
    };

    // creation: the rules from their file
    Robocze::UstawGradientyFormy(this);
    // Loads the rules into the shared data, replacing what the caller had there, and must come
    // before OdswiezReguly, which shows them.
    MXGlowneMapa::WczytajWyroznienia(QString(), m_dane.RegulyWyroznienia);
    OdswiezReguly();
    Wypelnij();
}

// Copies the stored options and route configuration into the controls and changes nothing in the
// data. Calling it again drops whatever has been edited in these controls but not taken over.
void TOMXGlowneMapa_Opcje::Wypelnij()
{
    const TRekOpcjeOknaMapy &o = m_dane.Opcje;
    cbObszary->setChecked(o.Obszary);
    cbObszaryS->setChecked(o.ObszaryS);
    cbStrefy->setChecked(o.Strefy);
    cbSymbole->setChecked(o.Symbole);
    cbDrogiPlatne->setChecked(o.DrogiPlatne);
    cbKorytarze->setChecked(o.Korytarze);
    cbNazwyObs->setChecked(o.NazwyObs);
    eSkalaObs->setText(QString::fromLatin1(o.SkalaObs));
    for (std::size_t i = 0; i < 4; ++i)
        cbNOS[i]->setChecked(o.NOS[i]);
    cbDaneZCzuwania->setChecked(o.DaneZCzuwania);
    cbPominBadPoz->setChecked(o.PominBadPoz);
    cbWyrWeKol->setChecked(o.WyrWeKol);
    // The tick above may not have changed and then sends no signal, so the dependent box is
    // brought into line by hand.
    cbObszaryClick();

    const TRekKonfiguracjaTrasy &k = m_dane.Konfiguracja;
    for (std::size_t i = 0; i < 4; ++i)
        Edit[i]->setText(QString::number(k.Limity[i]));
    // A stored width outside the slider's range is brought to the nearest end, so 0 shows as 1 and
    // 25 as 10.
    tb1->setValue(std::clamp<int>(k.SzerokoscTrasy, 1, 10));
    // One number holds both the span and its switch: the size is the minutes and a positive sign
    // means on. Thus 1530 is ticked and shows 1 day, 1 hour and 30 minutes, and -1530 shows the
    // same but unticked, so the span isn't lost while it is off.
    const int minuty = std::abs(k.Otoczenie);
    cbOtoczenieAnim->setChecked(k.Otoczenie > 0);
    eOtoczD->setText(QString::number(minuty / 1440));
    eOtoczH->setText(QString::number(minuty % 1440 / 60));
    eOtoczM->setText(QString::number(minuty % 60));
    // Only the value 1 selects the speed mode; other values show as the direction mode.
    rbTrasaZOznaczeniemPredkosci->setChecked(k.TrybTrasy == 1);
    RadioButton2->setChecked(k.TrybTrasy != 1);
    for (int i = 0; i < 5; ++i)
        malujProbke(i);
}

// Takes the options from the first and third tabs into the shared data. The colours and rules
// aren't here because their own commands store them directly.
void TOMXGlowneMapa_Opcje::PrzejmijPola()
{
    TRekOpcjeOknaMapy &o = m_dane.Opcje;
    o.Obszary = cbObszary->isChecked();
    o.ObszaryS = cbObszaryS->isChecked();
    // The tick is read even while the box is disabled, so the choice for zones survives switching
    // the areas off.
    o.Strefy = cbStrefy->isChecked();
    o.Symbole = cbSymbole->isChecked();
    o.DrogiPlatne = cbDrogiPlatne->isChecked();
    o.Korytarze = cbKorytarze->isChecked();
    o.NazwyObs = cbNazwyObs->isChecked();
    // The scale is kept as text, not as a number, and is cut to 20 characters before it is stored.
    o.SkalaObs = eSkalaObs->text().trimmed().left(20).toLatin1();
    for (std::size_t i = 0; i < 4; ++i)
        o.NOS[i] = cbNOS[i]->isChecked();
    o.DaneZCzuwania = cbDaneZCzuwania->isChecked();
    o.PominBadPoz = cbPominBadPoz->isChecked();
    o.WyrWeKol = cbWyrWeKol->isChecked();
}

// Takes over the route settings of the second tab. It changes only the data in memory; writing the
// configuration to file isn't done here.
void TOMXGlowneMapa_Opcje::PrzejmijKonfiguracje()
{
    TRekKonfiguracjaTrasy &k = m_dane.Konfiguracja;
    // unreadable texts: the limits' defaults, 0 days and hours, 15 minutes
    static constexpr int kLimity[4] = {25, 50, 75, 100};
    // Each limit falls back to its own default, so an empty third box gives 75 and leaves the
    // other three as typed.
    for (std::size_t i = 0; i < 4; ++i)
        k.Limity[i] = wartosc(Edit[i], kLimity[i]);
    k.SzerokoscTrasy = tb1->value();
    // The reverse of the split in Wypelnij: 1 day, 1 hour and 30 minutes give 1440 + 60 + 30 =
    // 1530. With all three boxes empty the span is 15 minutes.
    const int minuty = wartosc(eOtoczD, 0) * 1440 + wartosc(eOtoczH, 0) * 60 + wartosc(eOtoczM, 15);
    // The sign carries the tick, so the length is stored even when the option is off.
    k.Otoczenie = cbOtoczenieAnim->isChecked() ? minuty : -minuty;
    k.TrybTrasy = rbTrasaZOznaczeniemPredkosci->isChecked() ? 1 : 0;
}

void TOMXGlowneMapa_Opcje::showEvent(QShowEvent *e)
{
    // The content is prepared before the base class handles the event, so the window appears with
    // its final labels and buttons.
    FormShow();
    QDialog::showEvent(e);
}

void TOMXGlowneMapa_Opcje::FormShow()
{
    // Cleared for each showing, because Cancel and the window frame don't touch it and an earlier
    // 1 would still read as OK.
    Wynik = 0;
    // The samples use the map's own arrow drawing, with kinds 1 to 3 for rows 0 to 2, so the
    // legend can't differ from the map.
    for (int i = 0; i < 3; ++i) {
        QPixmap px(22, 22);
        px.fill(Qt::transparent);
        QPainter p(&px);
        MXGlowneMapa::RysujStrzalke(p, QPoint(1, 1), i + 1, 90);
        // The painter must finish before the pixmap is handed on, as a pixmap shouldn't be copied
        // while it is being painted.
        p.end();
        ImageStrzalki[std::size_t(i)]->setPixmap(px);
    }
    // These texts depend on the limits in the shared data, which can change between two showings,
    // so they are set here and not in the constructor.
    Label17->setText(MXGlowneMapa::TekstPrzekroczeniaPredkosci(m_dane.MAXV));
    Label16->setText(MXGlowneMapa::TekstPrzekroczeniaRPM(m_dane.MAXRPM));
    // Adding and editing need the rule editor, which the owner installs after construction, so its
    // presence is checked at each showing. Deleting works without it and stays enabled.
    const bool edytor = static_cast<bool>(EdytorReguly);
    Button6->setEnabled(edytor);
    Button7->setEnabled(edytor);
}

void TOMXGlowneMapa_Opcje::cbObszaryClick()
{
    cbStrefy->setEnabled(cbObszary->isChecked());
}

// Redraws the sample button of one class from the shared data; klasa must be from 0 to 4.
void TOMXGlowneMapa_Opcje::malujProbke(int klasa)
{
    QImage im(30, 14, QImage::Format_RGB32);
    Robocze::ProbkaKoloru(im, m_dane.KoloryTrasy[std::size_t(klasa)]);
    Image[std::size_t(klasa)]->setIcon(QIcon(QPixmap::fromImage(im)));
}

// Changes the colour of one speed class. The new colour is in the shared data at once, and Cancel
// does not bring the old one back.
void TOMXGlowneMapa_Opcje::ProbkaClick(int klasa)
{
    const QColor teraz = velmo::toQColor(m_dane.KoloryTrasy[std::size_t(klasa)]);
    std::optional<QColor> c;
    if (WyborKoloru) {
        c = WyborKoloru(teraz);
    } else {
        // The Qt dialog reports a cancel as an invalid colour, which is turned into an empty
        // result so that both ways of choosing end alike.
        const QColor w = QColorDialog::getColor(teraz, this);
        if (w.isValid())
            c = w;
    }
    if (c) {
        m_dane.KoloryTrasy[std::size_t(klasa)] = velmo::fromQColor(*c);
        malujProbke(klasa);
    }
    // written in any case, so that the file always holds the colours in use
    m_dane.ZapiszKoloryTrasy();
}

// Writes the current rules to their file and tells the user when that fails.
void TOMXGlowneMapa_Opcje::zapiszReguly()
{
    // the rules stay in use; only their file is behind
    if (!MXGlowneMapa::ZapiszWyroznienia(QString(), m_dane.RegulyWyroznienia))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie udało się zapisać pliku MXWyrWeKol.bin"),
                               QStringLiteral("Uwaga"));
}

// Rebuilds the whole table from the rules, so it has to be called after every change to them.
// setItem gives the items to the table, which deletes the ones they replace.
void TOMXGlowneMapa_Opcje::OdswiezReguly()
{
    const auto &reguly = m_dane.RegulyWyroznienia;
    eKolorsWe->setRowCount(int(reguly.size()));
    for (int i = 0; i < int(reguly.size()); ++i) {
        auto *t = new QTableWidgetItem(reguly[std::size_t(i)].Tekst);
        eKolorsWe->setItem(i, 0, t);
        // The sample is 6 pixels smaller than its cell each way, so 93 by 12.
        QPixmap px(99 - 6, 18 - 6);
        px.fill(Qt::white);
        QPainter p(&px);
        p.setPen(Qt::black);
        p.setBrush(velmo::toQColor(reguly[std::size_t(i)].Kolor));
        // The outline is drawn one pixel beyond the given size, so without the -1 the right and
        // bottom edges would fall outside the pixmap.
        p.drawRect(0, 0, px.width() - 1, px.height() - 1);
        p.end();
        auto *k = new QTableWidgetItem;
        k->setData(Qt::DecorationRole, px);
        eKolorsWe->setItem(i, 1, k);
    }
    eKolorsWe->viewport()->update();
}

void TOMXGlowneMapa_Opcje::Button6Click()
{
    if (!EdytorReguly)
        return;
    // A null pointer asks the editor for a new rule; an empty answer means it was cancelled.
    const std::optional<Regula> r = EdytorReguly(nullptr);
    if (!r)
        return;
    // The length is limited here as well, because the editor is replaceable and need not cut the
    // text itself. The rule goes to the end of the list.
    m_dane.RegulyWyroznienia.push_back({r->Tekst.left(MXGlowneMapa::kDlugoscReguly), r->Kolor});
    zapiszReguly();
    OdswiezReguly();
}

void TOMXGlowneMapa_Opcje::Button7Click()
{
    const int w = eKolorsWe->currentRow();
    auto &reguly = m_dane.RegulyWyroznienia;
    // currentRow is -1 when nothing is selected. The upper check keeps the index within the rules
    // should table and list differ.
    if (!EdytorReguly || w < 0 || w >= int(reguly.size()))
        return;
    // The editor gets a copy, so the rule in use stays as it is until the edit is confirmed.
    const Regula przed{reguly[std::size_t(w)].Tekst, reguly[std::size_t(w)].Kolor};
    const std::optional<Regula> r = EdytorReguly(&przed);
    if (!r)
        return;
    reguly[std::size_t(w)] = {r->Tekst.left(MXGlowneMapa::kDlugoscReguly), r->Kolor};
    zapiszReguly();
    OdswiezReguly();
}

void TOMXGlowneMapa_Opcje::Button8Click()
{
    const int w = eKolorsWe->currentRow();
    auto &reguly = m_dane.RegulyWyroznienia;
    // The question comes last in the condition, so the user is asked only when there is a rule to
    // delete.
    if (w < 0 || w >= int(reguly.size()) || !Robocze::Potwierdz())
        return;
    // The list is changed first, then the file, then the table, whose rows must match the indexes
    // again before the next command.
    reguly.erase(reguly.begin() + w);
    zapiszReguly();
    OdswiezReguly();
}

void TOMXGlowneMapa_Opcje::BitBtn8Click()
{
    if (!NazwaSzablonu)
        return;
    const std::optional<QString> nazwa = NazwaSzablonu();
    // A cancelled entry and a name made only of blanks both end the command without a message.
    if (!nazwa || nazwa->trimmed().isEmpty())
        return;
    // the name becomes a file name: no folder parts in it
    if (nazwa->contains(u'/') || nazwa->contains(u'\\') || *nazwa == QStringLiteral("..")) {
        // A name such as "a/b" would lead into another folder, so it is refused and no template is
        // written.
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawna nazwa szablonu"), QStringLiteral("Uwaga"));
        return;
    }
    // The folder may not exist before the first template is saved. mkpath also creates missing
    // parents and does no harm when the folder is already there.
    QDir().mkpath(MXGlowneMapa::FolderSzablonow());
    if (!MXGlowneMapa::ZapiszWyroznienia(MXGlowneMapa::PlikSzablonu(*nazwa), m_dane.RegulyWyroznienia))
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie udało się zapisać szablonu"), QStringLiteral("Uwaga"));
}

void TOMXGlowneMapa_Opcje::BitBtn9Click()
{
    if (!WyborSzablonu)
        return;
    // The list is read again each time, so templates saved since the last call are offered too.
    QStringList nazwy;
    MXGlowneMapa::ListaSzablonow(nazwy);
    const std::optional<QString> nazwa = WyborSzablonu(nazwy);
    // Only a name from the list just read is accepted, so a replaced picker can't ask for a
    // template that wasn't offered.
    if (!nazwa || !nazwy.contains(*nazwa))
        return;
    // "MXWyrWeKol.bin" keeps the former rules until the next edit
    MXGlowneMapa::WczytajWyroznienia(MXGlowneMapa::PlikSzablonu(*nazwa), m_dane.RegulyWyroznienia);
    // The loaded rules have replaced the former ones in the shared data, so the table must follow.
    OdswiezReguly();
}

void TOMXGlowneMapa_Opcje::Button3Click()
{
    // The window is opened first and the areas are touched only if it was accepted and there is an
    // areas object to reload.
    if (PokazObszaryStale && PokazObszaryStale() && Obszary) {
        // The old fixed areas go before the chosen ones are added; otherwise areas chosen both
        // times would be there twice.
        Obszary->UsunStale();
        // With options available only the selected areas are added; without them an empty value is
        // passed in place of a selection.
        if (TObszaryStaleOpcjeDane *o = obszaryStaleOpcje())
            Obszary->DodajObszaryStale(o->Wybrane());
        else
            Obszary->DodajObszaryStale(std::nullopt);
    }
}
