/*
 * Lets the user match the columns of a CSV file to the fields of a refuel invoice, see at once
 * which cells decode, and add the rows to the invoice table. The logic object holds the rows and
 * does the decoding; the dialog gathers the controls into one mapping and passes it on. The
 * preview paints from a stored copy of that mapping, while the counts and the import take a new
 * one from the controls. The file is read at the first show, not in the constructor. After a
 * change of rows the grid has to be set up again, after a change of mapping a repaint is enough.
 */
#include "costs/ui/FakturyTankowan_ImportCSV.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/SzablonyOpcji.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_FakturyTank.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using velmo::kolorRGB;

namespace {

// Describes one mapped field for the loops that build the controls. The caption may hold Polish
// letters and is read as UTF-8; the two object names are plain Latin-1.
struct FakImpPoleKontrolki
{
    const char *podpis;
    const char *cb; // the check box's name
    const char *ek; // the column edit's name
    // Decides the red "!" beside the field and nothing more; the import asks
    // TMapowanieFakturCSV::Wymagane() instead, so the two have to be kept in agreement.
    bool wymagane;
};
// The position in this table is the value of the enum Pole. The pointer lists in Mapowanie() and
// UstawMapowanie() and the layout table in utworzKontrolki() follow the same order, so a new or
// moved field has to be changed in all of them.
constexpr FakImpPoleKontrolki kFakImpPola[TOFakturyTankowan_ImportCSV::kLiczbaPol] = {
        {"Data", "cbData", "eKData", true},
        {"Czas", "cbCzas", "eKCzas", false},
        {"SN", "cbNazwa", "eKNazwa", true},
        {"Litry", "cbLitry", "eKLitry", true},
        {"Przebieg", "cbPrzebieg", "eKPrzebieg", false},
        {"Miejsce", "cbAdres", "eKAdres", false},
        {"Info", "cbInfo", "eKInfo", false},
        {"Koszt", "cbKoszt", "eKKoszt", false},
        {"Waluta", "cbWaluta", "eKWaluta", false},
        {"Do pełna", "cbDoPelna", "eKDoPelna", false},
};

constexpr velmo::TColor kFakImpZolty = kolorRGB(255, 255, 0);

QLineEdit *fakImpEdycja(const QString &nazwa, int szerokosc, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nazwa);
    e->setFixedWidth(szerokosc);
    return e;
}

QLabel *fakImpEtykieta(const QString &tekst, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

} // namespace

// The table is kept as a reference and must outlive the dialog. The vehicle list is given to the
// logic before the controls are built, because utworzKontrolki() ends by setting up the grid and
// counting rows, which already calls the logic.
TOFakturyTankowan_ImportCSV::TOFakturyTankowan_ImportCSV(QWidget *parent, const QString &plik,
                                                         TOBXML_FakTank &tabela)
    : QDialog(parent)
    , NazwaPliku(plik)
    , m_tabela(tabela)
{
    setObjectName(QStringLiteral("TOFakturyTankowan_ImportCSV"));
    setWindowTitle(QStringLiteral("Import tankowań z pliku CSV"));
    setModal(true);
    // FormCreate: the vehicle list of the vehicle base, owned here
    Logika.UstawPojazdy(TFakturyTankowan_ImportCSVLogika::PojazdyZBazy());
    // Without the shared picker the answer is 0, which EkranDblClick() takes as no choice.
    WybierzPojazd = [] {
        if (!OWyborPojazdow2)
            return std::int32_t(0);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    utworzKontrolki();
}

TOFakturyTankowan_ImportCSV::~TOFakturyTankowan_ImportCSV()
{
    // The cell function of the model uses Logika and m_mapowanie through `this`. Those members are
    // gone before the QDialog base deletes the child widgets, so the view is parted from its model
    // while they still exist.
    Ekran->setModel(nullptr);
}

void TOFakturyTankowan_ImportCSV::utworzKontrolki()
{
    QVBoxLayout *lay = velmo::dialogBody(this, 8, 6);

    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    // One cell at a time, because deleting a row and naming a vehicle both work from the single
    // current cell.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The titles are the column numbers the user types into the column edits, so the columns keep
    // the order of the file.
    t->horizontalHeader()->setSectionsMovable(false);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(Ekran, 1);

    PopupMenu = new QMenu(this);
    QAction *usun = PopupMenu->addAction(QStringLiteral("Usuń rekord"));
    connect(usun, &QAction::triggered, this, [this] { Usurekord1Click(); });
    // The point arrives in viewport coordinates, hence the viewport for the conversion. It only
    // places the menu; the deletion goes by the current cell.
    connect(t, &QWidget::customContextMenuRequested, this,
            [this, t](const QPoint &p) { PopupMenu->popup(t->viewport()->mapToGlobal(p)); });
    connect(t, &QAbstractItemView::doubleClicked, this, [this] { EkranDblClick(); });

    // the settings panel
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(5);

    // each field: check box with its "!" and the column edit; three fields a row
    for (int i = 0; i < kLiczbaPol; ++i) {
        const FakImpPoleKontrolki &p = kFakImpPola[i];
        cbPole[i] = new QCheckBox(QString::fromUtf8(p.podpis), panel);
        cbPole[i]->setObjectName(QString::fromLatin1(p.cb));
        eKolumna[i] = fakImpEdycja(QString::fromLatin1(p.ek), 36, panel);
        eKolumna[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        eKolumna[i]->setToolTip(QStringLiteral("Numer kolumny"));
        // `clicked` comes from the user alone and not from setChecked(), so setting a mapping from
        // code does not start a recount for each box. A column edit reports changes from code too,
        // but it only repaints the preview.
        connect(cbPole[i], &QCheckBox::clicked, this, [this] { cbDataClick(); });
        connect(eKolumna[i], &QLineEdit::textChanged, this, [this] { Odswiez(); });
    }
    eFData = fakImpEdycja(QStringLiteral("eFData"), 90, panel);
    eFData->setText(QStringLiteral("rrrrmmdd"));
    eFCzas = fakImpEdycja(QStringLiteral("eFCzas"), 90, panel);
    eFCzas->setText(QStringLiteral("hh:mm"));
    eMinL = fakImpEdycja(QStringLiteral("eMinL"), 40, panel);
    eMinL->setText(QStringLiteral("0"));
    eMinL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eFDoPelna = fakImpEdycja(QStringLiteral("eFDoPelna"), 90, panel);
    eFDoPelna->setText(QStringLiteral("tak"));
    eFWaluta = new QComboBox(panel);
    eFWaluta->setObjectName(QStringLiteral("eFWaluta"));
    eFWaluta->setEditable(true);
    eFWaluta->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("RUB"),
                        QStringLiteral("GBP"), QStringLiteral("HUF"), QStringLiteral("CHF"),
                        QStringLiteral("CZK"), QStringLiteral("USD")});
    eFWaluta->setCurrentIndex(0);
    eFWaluta->setFixedWidth(90);
    cbRejestracja = new QCheckBox(QStringLiteral("Rejestracja"), panel);
    cbRejestracja->setObjectName(QStringLiteral("cbRejestracja"));
    cbRejestracja->setToolTip(QStringLiteral(
            "Powiązanie do numeru rejestracyjnego pojazdu zamiast do numeru seryjnego urządzenia"));
    connect(cbRejestracja, &QCheckBox::clicked, this, [this] { Odswiez(); });
    // Connected after the default texts are set. Odswiez() reads every control of the mapping, and
    // at this point eSeparator and eWierszPocz do not exist yet, so a signal sent now would reach
    // null pointers.
    for (QLineEdit *e : {eFData, eFCzas, eMinL, eFDoPelna})
        connect(e, &QLineEdit::textChanged, this, [this] { Odswiez(); });
    connect(eFWaluta, &QComboBox::currentTextChanged, this, [this] { Odswiez(); });

    // An optional field gets an empty label of the same width, so that the check boxes stay in
    // line.
    const auto wykrzyknik = [panel](bool wymagane) {
        auto *l = new QLabel(wymagane ? QStringLiteral("!") : QString(), panel);
        l->setStyleSheet(QStringLiteral("color: rgb(199,0,66); font-weight: bold;"));
        l->setFixedWidth(8);
        return l;
    };
    // the extra control beside a field's column edit
    const auto dodatek = [&](int pole) -> QLayout * {
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        switch (pole) {
        case kData:
            h->addWidget(fakImpEtykieta(QStringLiteral("Format:"), panel));
            h->addWidget(eFData);
            break;
        case kCzas:
            h->addWidget(fakImpEtykieta(QStringLiteral("Format:"), panel));
            h->addWidget(eFCzas);
            break;
        case kNazwa:
            h->addWidget(cbRejestracja);
            break;
        case kLitry:
            h->addWidget(
                    fakImpEtykieta(QStringLiteral("Nie importuj mniejszych tankowań niż:"), panel));
            h->addWidget(eMinL);
            h->addWidget(fakImpEtykieta(QStringLiteral("L"), panel));
            break;
        case kWaluta:
            h->addWidget(fakImpEtykieta(QStringLiteral("Domyślna:"), panel));
            h->addWidget(eFWaluta);
            break;
        case kDoPelna:
            h->addWidget(fakImpEtykieta(QStringLiteral("Znacznik:"), panel));
            h->addWidget(eFDoPelna);
            break;
        default:
            break;
        }
        h->addStretch(1);
        return h;
    };
    // the marked fields down the first column, the others in the two beside it
    const int uklad[kLiczbaPol][2]
            = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (int i = 0; i < kLiczbaPol; ++i) {
        // Each block of fields takes five grid columns: mark, check box, column edit, extra
        // controls and a gap. "Przebieg" has {0, 1}, so it starts at row 0, column 5, and its
        // extra controls stand in column 8.
        const int w = uklad[i][0], k = uklad[i][1] * 5;
        g->addWidget(wykrzyknik(kFakImpPola[i].wymagane), w, k);
        g->addWidget(cbPole[i], w, k + 1);
        g->addWidget(eKolumna[i], w, k + 2);
        g->addLayout(dodatek(i), w, k + 3);
    }
    // Columns 4 and 9 are the gaps between the three blocks; 3, 8 and 13 hold the extra controls
    // and share the spare width.
    g->setColumnMinimumWidth(4, 14);
    g->setColumnMinimumWidth(9, 14);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(8, 1);
    g->setColumnStretch(13, 1);

    // Not connected to Odswiez(): the separator is used when the file is split into fields, so a
    // new one takes effect when the file is read again with Button1.
    eSeparator = fakImpEdycja(QStringLiteral("eSeparator"), 40, panel);
    eSeparator->setText(QStringLiteral(";"));
    eSeparator->setAlignment(Qt::AlignCenter);
    eWierszPocz = fakImpEdycja(QStringLiteral("eWierszPocz"), 40, panel);
    eWierszPocz->setText(QStringLiteral("1"));
    eWierszPocz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(eWierszPocz, &QLineEdit::textChanged, this, [this] { Odswiez(); });
    auto *plik = new QHBoxLayout;
    plik->setSpacing(6);
    plik->addWidget(fakImpEtykieta(QStringLiteral("Separator:"), panel));
    plik->addWidget(eSeparator);
    plik->addSpacing(14);
    plik->addWidget(fakImpEtykieta(QStringLiteral("Wiersz początkowy:"), panel));
    plik->addWidget(eWierszPocz);
    plik->addSpacing(14);
    Button1 = velmo::dialogButton(QStringLiteral("Wczytaj ponownie"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    plik->addWidget(Button1);
    plik->addStretch(1);
    lZdekodowane = fakImpEtykieta(QString(), panel);
    lZdekodowane->setObjectName(QStringLiteral("lZdekodowane"));
    lNiezdekodowane = fakImpEtykieta(QString(), panel);
    lNiezdekodowane->setObjectName(QStringLiteral("lNiezdekodowane"));
    plik->addWidget(lZdekodowane);
    plik->addSpacing(18);
    plik->addWidget(lNiezdekodowane);
    // Row 3 is taken only in the first block, so the file settings and the counts can span columns
    // 5 to 14 beside "Litry".
    g->addLayout(plik, 3, 5, 1, 10);
    lay->addWidget(panel);

    BitBtn5 = velmo::dialogButton(QStringLiteral("Pomoc"), this);
    BitBtn8 = velmo::dialogButton(QStringLiteral("Zapisz opcje jako szablon"), this);
    BitBtn9 = velmo::dialogButton(QStringLiteral("Odczytaj szablon opcji"), this);
    Button2 = velmo::dialogButton(QStringLiteral("Importuj"), this, true);
    Button3 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    QHBoxLayout *przyciski = velmo::buttonRowLeft({BitBtn5, BitBtn8, BitBtn9});
    przyciski->addWidget(Button2);
    przyciski->addWidget(Button3);
    lay->addLayout(przyciski);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });

    Robocze::UstawGradientyFormy(this);
    resize(1000, 600);
    // No file has been read yet, so this sets up the smallest grid, one column by one row, and the
    // counts of an empty list.
    ustawSiatke();
    PoliczZdekodowane();
}

// Copies the texts just as they were typed; turning them into column numbers, formats and limits
// is left to the logic. The two pointer lists pair the members with the controls by position, in
// the order of the enum Pole.
TMapowanieFakturCSV TOFakturyTankowan_ImportCSV::Mapowanie() const
{
    TMapowanieFakturCSV m;
    bool *const cb[kLiczbaPol] = {&m.cbData,  &m.cbCzas, &m.cbNazwa, &m.cbLitry,  &m.cbPrzebieg,
                                  &m.cbAdres, &m.cbInfo, &m.cbKoszt, &m.cbWaluta, &m.cbDoPelna};
    QString *const ek[kLiczbaPol] = {&m.eKData,  &m.eKCzas, &m.eKNazwa, &m.eKLitry,  &m.eKPrzebieg,
                                     &m.eKAdres, &m.eKInfo, &m.eKKoszt, &m.eKWaluta, &m.eKDoPelna};
    for (int i = 0; i < kLiczbaPol; ++i) {
        *cb[i] = cbPole[i]->isChecked();
        *ek[i] = eKolumna[i]->text();
    }
    m.cbRejestracja = cbRejestracja->isChecked();
    m.eFData = eFData->text();
    m.eFCzas = eFCzas->text();
    m.eMinL = eMinL->text();
    m.eFDoPelna = eFDoPelna->text();
    m.eFWaluta = eFWaluta->currentText();
    m.eSeparator = eSeparator->text();
    m.eWierszPocz = eWierszPocz->text();
    return m;
}

// The reverse of Mapowanie(), with the same order of fields. Every text that changes repaints the
// preview, in between with a mix of old and new settings, so a caller should refresh once more at
// the end as CzytajSzablon() does.
void TOFakturyTankowan_ImportCSV::UstawMapowanie(const TMapowanieFakturCSV &m)
{
    const bool cb[kLiczbaPol] = {m.cbData,  m.cbCzas, m.cbNazwa, m.cbLitry,  m.cbPrzebieg,
                                 m.cbAdres, m.cbInfo, m.cbKoszt, m.cbWaluta, m.cbDoPelna};
    const QString *const ek[kLiczbaPol]
            = {&m.eKData,  &m.eKCzas, &m.eKNazwa, &m.eKLitry,  &m.eKPrzebieg,
               &m.eKAdres, &m.eKInfo, &m.eKKoszt, &m.eKWaluta, &m.eKDoPelna};
    for (int i = 0; i < kLiczbaPol; ++i) {
        cbPole[i]->setChecked(cb[i]);
        eKolumna[i]->setText(*ek[i]);
    }
    cbRejestracja->setChecked(m.cbRejestracja);
    eFData->setText(m.eFData);
    eFCzas->setText(m.eFCzas);
    eMinL->setText(m.eMinL);
    eFDoPelna->setText(m.eFDoPelna);
    // The box is editable, so a currency that is not in its list is kept as typed text.
    eFWaluta->setCurrentText(m.eFWaluta);
    // Changes the edit only; the rows already read stay split as they were until WczytajPlik()
    // runs again.
    eSeparator->setText(m.eSeparator);
    eWierszPocz->setText(m.eWierszPocz);
}

// Runs FormShow() at the first show only. Spontaneous events come from the window system, for
// instance when a minimised window is restored; loading again then would bring back rows the user
// has deleted.
void TOFakturyTankowan_ImportCSV::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !m_pokazany) {
        m_pokazany = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TOFakturyTankowan_ImportCSV::FormShow()
{
    Wynik = 0;
    umiesc();
    WczytajPlik();
    PoliczZdekodowane();
}

// Leaves size and place alone when the main window is missing or hidden. Otherwise the height is
// what remains below that window, but at least 200: with the work area ending at 1039 and the
// window at 239 it is 800, with the window at 939 it is 200. With ZachowajWysokoscOkien set, the
// present height is kept.
void TOFakturyTankowan_ImportCSV::umiesc()
{
    // under the main window, as wide as it, down to the bottom of the work area
    QWidget *glowne = OOGlowneVL;
    if (!glowne || !glowne->isVisible())
        return;
    const QRect r = glowne->frameGeometry();
    int wysokosc = height();
    if (!(oglowny && oglowny->ZachowajWysokoscOkien))
        if (QScreen *s = glowne->screen())
            wysokosc = std::max(200, s->availableGeometry().bottom() - r.bottom());
    // QRect::bottom() is the last row inside the rectangle, so the dialog begins one pixel below
    // it.
    move(r.left(), r.bottom() + 1);
    resize(r.width(), wysokosc);
}

// Reads the file with the separator now in the edit. The grid is set up again after a failure too,
// before the message opens, so that what stands behind the message matches what the logic holds.
// The counts are left to the caller.
void TOFakturyTankowan_ImportCSV::WczytajPlik()
{
    QString blad;
    if (!Logika.WczytajPlik(NazwaPliku, eSeparator->text(), blad)) {
        ustawSiatke();
        velmo::ui().showMessage(blad, QStringLiteral("Błąd otwarcia pliku"));
        return;
    }
    ustawSiatke();
}

// Needed whenever the number of rows or columns may have changed: after reading a file and after
// deleting a row. The sizes are fixed here, while the cell texts are fetched later through the
// function given to the model.
void TOFakturyTankowan_ImportCSV::ustawSiatke()
{
    // one row per line under the title row (at least one), as many columns as the longest row
    const int kolumny = std::max(1, Logika.LiczbaKolumn());
    const int wiersze = std::max(1, Logika.LiczbaWierszy());
    m_mapowanie = Mapowanie();
    // The function counts the title row as 0, so grid row 1 is file row 0. It reads m_mapowanie
    // through `this` at every call, which lets Odswiez() change the decoding without setting the
    // function again. With an empty file one row is still shown, so the logic is then asked for a
    // row it does not have.
    ModelEkranu->Ustaw(kolumny, wiersze, [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        if (wiersz == 0) {
            k.Tekst = QString::number(kolumna + 1);
            return;
        }
        const auto c = Logika.KomorkaPodgladu(wiersz - 1, kolumna, m_mapowanie);
        k.Tekst = c.Tekst;
        if (c.Zdekodowana)
            k.Tlo = kFakImpZolty;
    });
    // the widths of the texts in view, within bounds, so that a long column does not push the
    // others out of sight
    QTableView *t = Ekran->table();
    t->resizeColumnsToContents();
    // A measured width of 30 becomes 60, 100 becomes 108 and 400 becomes 240.
    for (int i = 0; i < kolumny; ++i)
        t->setColumnWidth(i, std::clamp(t->columnWidth(i) + 8, 60, 240));
}

// Takes a new copy of the mapping before the repaint, since the cells are decoded with that copy
// and not with the controls. The counts are not touched.
void TOFakturyTankowan_ImportCSV::Odswiez()
{
    m_mapowanie = Mapowanie();
    ModelEkranu->Odswiez();
}

// Counts with the mapping as the controls hold it now, so it does not depend on Odswiez() having
// run before.
void TOFakturyTankowan_ImportCSV::PoliczZdekodowane()
{
    velmo::ui().setBusyCursor(true);
    const auto [dobre, zle] = Logika.PoliczZdekodowane(Mapowanie());
    velmo::ui().setBusyCursor(false);
    lZdekodowane->setText(QStringLiteral("Zdekodowane: %1").arg(dobre));
    lNiezdekodowane->setText(QStringLiteral("Niezdekodowane: %1").arg(zle));
}

void TOFakturyTankowan_ImportCSV::cbDataClick()
{
    Odswiez();
    PoliczZdekodowane();
}

void TOFakturyTankowan_ImportCSV::Button1Click()
{
    WczytajPlik();
    PoliczZdekodowane();
}

// Adds the rows that decode and closes the dialog. It closes with accept() even when no row was
// added, so the caller has to look at Wynik, not at the dialog's result, to know whether the table
// changed. With a required field unticked nothing is imported and the dialog stays open.
void TOFakturyTankowan_ImportCSV::Button2Click()
{
    const TMapowanieFakturCSV m = Mapowanie();
    if (!m.Wymagane()) {
        velmo::ui().showMessage(
                QStringLiteral("Wszystkie pola z wykrzyknikami muszą być zaznaczone!"),
                QStringLiteral("Nie można kontynuować importu"));
        return;
    }
    velmo::ui().setBusyCursor(true);
    const int dodane = Logika.Importuj(m, m_tabela);
    velmo::ui().setBusyCursor(false);
    if (dodane > 0)
        Wynik = 1;
    accept();
}

void TOFakturyTankowan_ImportCSV::Button3Click()
{
    reject();
}

// The table's index belongs to the proxy when there is one, and its row is then the place on the
// screen. Mapped to the source it is the row of the file, which Logika.UsunWiersz() and
// Logika.Wiersze() need.
std::pair<int, int> TOFakturyTankowan_ImportCSV::BiezacaKomorka() const
{
    const QModelIndex i = Ekran->table()->currentIndex();
    if (!i.isValid())
        return {-1, -1};
    const QModelIndex z = Ekran->proxy() ? Ekran->proxy()->mapToSource(i) : i;
    return {z.row(), z.column()};
}

// The reverse of BiezacaKomorka(): file row and field position in, mapped to the proxy before the
// table sees them.
void TOFakturyTankowan_ImportCSV::UstawBiezacaKomorke(int wiersz, int kolumna)
{
    QModelIndex i = ModelEkranu->index(wiersz, kolumna);
    if (Ekran->proxy())
        i = Ekran->proxy()->mapFromSource(i);
    Ekran->table()->setCurrentIndex(i);
}

void TOFakturyTankowan_ImportCSV::Usurekord1Click()
{
    const auto [wiersz, kolumna] = BiezacaKomorka();
    (void)kolumna;
    // The range is tested before the question, so the user is not asked about nothing. The upper
    // limit matters for an empty file, where the grid still shows one row that can be current.
    if (wiersz < 0 || wiersz >= Logika.LiczbaWierszy() || !Robocze::Potwierdz())
        return;
    Logika.UsunWiersz(wiersz);
    ustawSiatke();
    PoliczZdekodowane();
}

// Ties the text of a cell in the vehicle column to a vehicle the user picks, so that rows with
// that text can be decoded. It does nothing when vehicles are matched by registration number, or
// when the cell lies in another column.
void TOFakturyTankowan_ImportCSV::EkranDblClick()
{
    const TMapowanieFakturCSV m = Mapowanie();
    const auto [wiersz, kolumna] = BiezacaKomorka();
    if (!m.cbNazwa || m.cbRejestracja || kolumna < 0
        || kolumna != TFakturyTankowan_ImportCSVLogika::Kolumna(m.eKNazwa))
        return;
    if (wiersz < 0 || wiersz >= Logika.LiczbaWierszy())
        return;
    const QStringList &pola = Logika.Wiersze()[size_t(wiersz)];
    // A row may have fewer fields than the longest one that sets the width of the grid, so the
    // column is checked against this row before it is read.
    if (kolumna >= pola.size() || pola[kolumna].isEmpty())
        return;
    // Copied before the picker opens, so nothing after it relies on the reference into the logic's
    // rows.
    const QString tekst = pola[kolumna];
    const std::int32_t id = WybierzPojazd ? WybierzPojazd() : 0;
    if (id <= 0)
        return;
    std::int32_t sn = 0;
    // The picker gives an id, but names are tied to the serial number. The cache is asked when it
    // exists, and the vehicle source only when there is no cache; 0 means that no number was
    // found.
    if (OCacheDanychB)
        sn = OCacheDanychB->SNPojazdu(id);
    else if (const auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
        sn = p->SN;
    if (sn == 0 || !Logika.NazwijPojazd(sn, tekst))
        return;
    // The new name may decode other rows with the same text as well, so the whole preview and the
    // counts are renewed.
    Odswiez();
    PoliczZdekodowane();
}

void TOFakturyTankowan_ImportCSV::BitBtn5Click()
{
    if (OOGlowneVL)
        OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial12.pdf"));
}

bool TOFakturyTankowan_ImportCSV::ZapiszSzablon(velmo::OptionTemplates &s) const
{
    s.WyczyscWartosci();
    TFakturyTankowan_ImportCSVLogika::ZapiszSzablon(s, Mapowanie());
    return s.ZapiszSzablon();
}

// Repaints and recounts itself because setChecked() does not send the signal that cbDataClick()
// waits for; a template that differs only in its check boxes would otherwise leave the old preview
// and counts.
void TOFakturyTankowan_ImportCSV::CzytajSzablon(const velmo::OptionTemplates &s)
{
    UstawMapowanie(TFakturyTankowan_ImportCSVLogika::CzytajSzablon(s));
    Odswiez();
    PoliczZdekodowane();
}

void TOFakturyTankowan_ImportCSV::BitBtn8Click()
{
    // Saving and reading use the same option id, so that a template stored by one is found by the
    // other.
    velmo::zapiszSzablonOpcji(this, IdOpcji::ImportFakturCSV,
                              [this](velmo::OptionTemplates &s) { return ZapiszSzablon(s); });
}

void TOFakturyTankowan_ImportCSV::BitBtn9Click()
{
    velmo::odczytajSzablonOpcji(this, IdOpcji::ImportFakturCSV,
                                [this](velmo::OptionTemplates &s) { CzytajSzablon(s); });
}
