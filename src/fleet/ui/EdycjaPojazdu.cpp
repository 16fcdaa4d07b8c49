/*
 * Builds the modal vehicle editor and runs it for one vehicle, identified by its serial number.
 * Przygotuj must come before exec: it fills the choice lists, loads the vehicle through `Logika`
 * and shows it. ZLogiki and DoLogiki move values between the widgets and Logika.Pola, and
 * Logika.Zapisz stores them. Pickers, helper dialogs and server requests sit in replaceable
 * function members that the constructor sets and the handlers test before calling. Some commands
 * save before they go on, so "Anuluj" does not take those edits back. Input descriptions come from
 * a separate table, m_sygnaly.
 */
#include "fleet/ui/EdycjaPojazdu.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/StartupSequence.h"
#include "events/CacheDanychB.h"
#include "fleet/IdentyfikatoryKierowcow.h"
#include "fleet/UstawieniaPojazduLogika.h"
#include "fleet/ui/AdresEmail.h"
#include "fleet/ui/AlarmDrzwi.h"
#include "fleet/ui/EdycjaPojazdu_DefZegInfo.h"
#include "fleet/ui/ListboxView.h"
#include "fleet/ui/OdczytKartUniqueUSB.h"
#include "fleet/ui/ParametryPojazdu.h"
#include "fleet/ui/PojazdWejsciaWirtualne.h"
#include "fleet/ui/PoleIdentyfikatora.h"
#include "fleet/ui/ProgramowaniePastylek.h"
#include "fleet/ui/UstawieniaPojazdu.h"
#include "platform/UiServices.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/WarstwaBaz.h"
#include "shell/Ikony.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/OtwarteEdytory.h"
#include "tracking/ui/PojazdUstalIkone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Side of the vehicle symbol in pixels. The label is made 4 larger, 24, to leave room for its
// frame, and RysujSymbol draws around the centre at 10, 10.
constexpr int kEpRozmiarSymbolu = 20;

// Returns the program's base when there is one, otherwise a single empty base shared by such
// calls, so callers have a valid reference without testing for null.
TOWarstwaBaz &epBaza()
{
    if (OWarstwaBaz)
        return *OWarstwaBaz;
    // no base yet: every SN is unknown (the base registers itself as the program's; this one
    // must not take that place)
    static TOWarstwaBaz pusta;
    OWarstwaBaz = nullptr;
    return pusta;
}

// Works on its own copy of the list. "B", "", "A", "B" comes back as "A", "B", so vehicles or
// categories without a name add no blank choice.
QStringList epPosortowaneBezPowtorzen(QStringList lista)
{
    lista.sort();
    lista.removeDuplicates();
    lista.removeAll(QString());
    return lista;
}

// The combo is editable so that setCurrentText can show a text that is not in its list; a plain
// combo would ignore it. It starts disabled and wlaczEdycje does not enable it, so it serves for
// display.
QComboBox *epLista(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    c->setEnabled(false);
    return c;
}

// The icon is scaled to fit 16 by 16 and drawn at 2, 2, which leaves a margin inside the 20-pixel
// square. Without the icon list the square stays white.
QPixmap epIkonaWejscia(std::int32_t nr)
{
    QPixmap p(20, 20);
    p.fill(Qt::white);
    if (ListaIkonWejsc) {
        QPainter g(&p);
        g.drawImage(2, 2, ListaIkonWejsc->Ikona(nr).scaled(16, 16, Qt::KeepAspectRatio));
    }
    return p;
}

} // namespace

// Lays out the groups, sets the default services and connects the buttons. No vehicle is known
// yet, so lambdas that need one read Logika.SN when they run.
TOEdycjaPojazdu::TOEdycjaPojazdu(QWidget *parent)
    : QDialog(parent)
    , Logika(epBaza(), OCacheDanychB)
{
    setWindowTitle(QStringLiteral("Edycja pojazdu"));

    // --- the vehicle -----------------------------------------------------------------------
    auto *gPojazd = new QGroupBox(QStringLiteral("Pojazd"), this);
    auto *fp = new QFormLayout(gPojazd);
    eNazwa = new QLineEdit(gPojazd);
    eNazwa->setMaxLength(40);
    bZmien = new QPushButton(QStringLiteral("Zmień"), gPojazd);
    auto *wNazwa = new QHBoxLayout;
    wNazwa->addWidget(eNazwa, 1);
    wNazwa->addWidget(bZmien);
    fp->addRow(QStringLiteral("Nazwa:"), wNazwa);
    for (int k = 0; k < 4; ++k) {
        eKat[std::size_t(k)] = epLista(gPojazd);
        fp->addRow(k == 0 ? QStringLiteral("Kategoria1: ") : QStringLiteral("Kategoria%1:").arg(k + 1),
                   eKat[std::size_t(k)]);
    }
    eMarka = epLista(gPojazd);
    eKolor = epLista(gPojazd);
    fp->addRow(QStringLiteral("Marka:"), eMarka);
    fp->addRow(QStringLiteral("Kolor:"), eKolor);
    eRejestracja = new QLineEdit(gPojazd);
    eRejestracja->setReadOnly(true);
    fp->addRow(QStringLiteral("Rejestracja:"), eRejestracja);
    ePojZbiornika = new QLineEdit(gPojazd);
    // Display only: Przygotuj fills this field from the vehicle record, and DoLogiki does not read
    // it back.
    ePojZbiornika->setReadOnly(true);
    auto *wZb = new QHBoxLayout;
    wZb->addWidget(ePojZbiornika);
    wZb->addWidget(new QLabel(QStringLiteral("L"), gPojazd));
    fp->addRow(QStringLiteral("Poj. zbiornika:"), wZb);
    eNrTelKier = new QLineEdit(gPojazd);
    eNrTelKier->setMaxLength(20);
    fp->addRow(QStringLiteral("Tel. kier.:"), eNrTelKier);
    eNormaSpal = new QLineEdit(gPojazd);
    eEmisjaCO2 = new QLineEdit(gPojazd);
    bNormaInnym = new QPushButton(QStringLiteral("Przypisz innym"), gPojazd);
    auto *wNorma = new QHBoxLayout;
    wNorma->addWidget(eNormaSpal);
    wNorma->addWidget(new QLabel(QStringLiteral("L/100km"), gPojazd));
    fp->addRow(QStringLiteral("Norma spalania:"), wNorma);
    auto *wCO2 = new QHBoxLayout;
    wCO2->addWidget(eEmisjaCO2);
    wCO2->addWidget(new QLabel(QStringLiteral("g/km"), gPojazd));
    wCO2->addWidget(bNormaInnym);
    for (QLineEdit *e : {ePojZbiornika, eNormaSpal, eEmisjaCO2})
        e->setMaximumWidth(90);
    wZb->addStretch(1);
    wNorma->addStretch(1);
    // The row already holds the field, the unit and the button at positions 0, 1 and 2. Inserting
    // the stretch at 2 puts it before the button and pushes the button to the right edge.
    wCO2->insertStretch(2, 1);
    fp->addRow(QStringLiteral("Poziom emisji CO2:"), wCO2);
    eIdentyfikator = new TOPoleIdentyfikatora(gPojazd);
    bCzytnik = new QPushButton(QStringLiteral("Wczytaj kartę z czytnika USB"), gPojazd);
    auto *wId = new QHBoxLayout;
    wId->addWidget(eIdentyfikator, 1);
    wId->addWidget(bCzytnik);
    fp->addRow(QStringLiteral("Identyfikator:"), wId);
    ImSymbol = new QLabel(gPojazd);
    ImSymbol->setFixedSize(kEpRozmiarSymbolu + 4, kEpRozmiarSymbolu + 4);
    ImSymbol->setFrameShape(QFrame::StyledPanel);
    bZmienSymbol = new QPushButton(QStringLiteral("Zmień symbol pojazdu"), gPojazd);
    bIkonaInnym = new QPushButton(QStringLiteral("Przypisz innym"), gPojazd);
    auto *wSym = new QHBoxLayout;
    wSym->addWidget(ImSymbol);
    wSym->addWidget(bZmienSymbol);
    wSym->addWidget(bIkonaInnym);
    wSym->addStretch(1);
    fp->addRow(QStringLiteral("Symbol:"), wSym);

    // --- the input alarms ------------------------------------------------------------------
    gAlarmy = new QGroupBox(QStringLiteral("Alarmy wejść: "), this);
    auto *ga = new QGridLayout(gAlarmy);
    // Box n stands for bit n of Logika.Pola.alarmy and is labelled n + 1. Six boxes fill a row, so
    // the box labelled 7 (n = 6) goes to row 1, column 0.
    for (int n = 0; n < velmo::flota::kLiczbaAlarmowWejsc; ++n) {
        cbAl[std::size_t(n)] = new QCheckBox(QString::number(n + 1), gAlarmy);
        ga->addWidget(cbAl[std::size_t(n)], n / 6, n % 6);
    }
    bAlarmyInnym = new QPushButton(QStringLiteral("Przypisz innym"), gAlarmy);
    ga->addWidget(bAlarmyInnym, 0, 6, 2, 1);

    // --- the input descriptions ------------------------------------------------------------
    auto *gOpisy = new QGroupBox(QStringLiteral("Opisy wejść cyfrowych"), this);
    auto *go = new QGridLayout(gOpisy);
    ListBox1 = new QListWidget(gOpisy);
    // The list starts at input 2, so list row 0 means input 2. WybierzWejscie adds the 2 back;
    // changing the first number here means changing it there too.
    for (int n = 2; n <= 12; ++n)
        ListBox1->addItem(QStringLiteral("wejście %1").arg(n));
    ListBox1->setFixedWidth(110);
    // Makes room for all 11 entries without scrolling. The height is taken from row 0, so the
    // items have to be added first.
    ListBox1->setMinimumHeight(ListBox1->sizeHintForRow(0) * 11 + 4);
    Edit1 = new QLineEdit(gOpisy);
    Edit2 = new QLineEdit(gOpisy);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    Image1 = new QLabel(gOpisy);
    Image2 = new QLabel(gOpisy);
    for (QLabel *i : {Image1, Image2}) {
        i->setFixedSize(22, 22);
        i->setFrameShape(QFrame::StyledPanel);
    }
    go->addWidget(ListBox1, 0, 0, 5, 1);
    go->addWidget(new QLabel(QStringLiteral("Aktywne:"), gOpisy), 0, 1);
    go->addWidget(Image1, 1, 1);
    go->addWidget(Edit1, 1, 2);
    go->addWidget(new QLabel(QStringLiteral("Nieaktywne:"), gOpisy), 2, 1);
    go->addWidget(Image2, 3, 1);
    go->addWidget(Edit2, 3, 2);
    bPobierzOpisy = new QPushButton(QStringLiteral("Pobierz opisy wejść cyfrowych"), gOpisy);
    bPobierzOpisyWielu
            = new QPushButton(QStringLiteral("Pobierz opisy wejść dla wielu pojazdów"), gOpisy);
    go->addWidget(bPobierzOpisy, 5, 0, 1, 3);
    go->addWidget(bPobierzOpisyWielu, 6, 0, 1, 3);
    go->setColumnStretch(2, 1);

    // --- the other windows and the tables --------------------------------------------------
    auto *gUstawienia = new QGroupBox(QStringLiteral("Ustawienia"), this);
    auto *gu = new QVBoxLayout(gUstawienia);
    bPolaInfo = new QPushButton(QStringLiteral("Edycja pól informacyjnych"), gUstawienia);
    bUstawienia = new QPushButton(QStringLiteral("Edycja ustawień pojazdu"), gUstawienia);
    bParametry = new QPushButton(QStringLiteral("Okres przeglądu, uderzenia"), gUstawienia);
    bEmail = new QPushButton(QStringLiteral("Adres E-Mail kierowcy"), gUstawienia);
    bAlarmDrzwi = new QPushButton(QStringLiteral("Naczepa - alarm braku zmian drzwi"), gUstawienia);
    bWejsciaWirtualne = new QPushButton(QStringLiteral("Edycja wejść wirtualnych"), gUstawienia);
    bProgramowanie = new QPushButton(QStringLiteral("Programowanie kierowców"), gUstawienia);
    for (QPushButton *b : {bPolaInfo, bUstawienia, bParametry, bEmail, bAlarmDrzwi,
                           bWejsciaWirtualne, bProgramowanie})
        gu->addWidget(b);
    gu->addStretch(1);
    auto *gTabele = new QGroupBox(QStringLiteral("Opisy pojazdów"), this);
    auto *gt = new QVBoxLayout(gTabele);
    bEksport = new QPushButton(QStringLiteral("Eksportuj opisy na serwer"), gTabele);
    bImport = new QPushButton(QStringLiteral("Importuj opisy z serwera"), gTabele);
    cbUsunLokalne = new QCheckBox(QStringLiteral("Usuń lokalne zmiany"), gTabele);
    bReset = new QPushButton(QStringLiteral("Pobierz oryginalne dane z serwera"), gTabele);
    for (QWidget *w : std::initializer_list<QWidget *>{bEksport, bImport, cbUsunLokalne, bReset})
        gt->addWidget(w);

    // Both closing buttons are created before the loop below, because findChildren returns only
    // buttons that already exist. A button added after it would keep QDialog's automatic default
    // behaviour.
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    // no default button: a card reader's Enter in the identifier field must not close the editor
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(bOK);
    dol->addWidget(bAnuluj);

    auto *lewa = new QVBoxLayout;
    lewa->addWidget(gPojazd);
    lewa->addWidget(gAlarmy);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(gUstawienia);
    prawa->addWidget(gTabele);
    prawa->addStretch(1);
    auto *gora = new QHBoxLayout;
    gora->addLayout(lewa, 3);
    gora->addLayout(prawa, 2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(gora);
    l->addWidget(gOpisy);
    l->addLayout(dol);

    // --- the program's own services --------------------------------------------------------
    prawoEdycji = [] { return velmo::CzyFunkcjaAktywna(51); };
    sprawdzPIN = [] { return !oglowny || oglowny->SprawdzPIN(); };
    wybierzPojazdy = [](const std::vector<std::int32_t> &obecne)
            -> std::optional<std::vector<std::int32_t>> {
        if (!OWyborPojazdow2)
            return std::nullopt;
        // The picker is one object for the whole program, so a selection left from an earlier use
        // is cleared before the vehicles in `obecne` are offered.
        OWyborPojazdow2->WyczyscWybor();
        if (!OWyborPojazdow2->WybierzWiele(obecne))
            return std::nullopt;
        // The result holds vehicle ids, not serial numbers; the handlers convert them through
        // Logika.SNyWybranych or look up each serial themselves.
        std::vector<std::int32_t> ids;
        for (const velmo::TRekWybranyPojazd &p : OWyborPojazdow2->Dane.Wybrane)
            ids.push_back(p.IdPojazdu);
        return ids;
    };
    ustalIkone = [this](std::int32_t hi, std::int32_t lo)
            -> std::optional<std::pair<std::int32_t, std::int32_t>> {
        TOPojazdUstalIkone d(this);
        d.Logika.Slowo1 = hi;
        d.Logika.Slowo2 = lo;
        d.exec();
        // Acceptance is read from the dialog's logic and not from the result of exec(). An empty
        // answer leaves the caller's two icon words as they were.
        if (!d.Logika.Zaakceptowane)
            return std::nullopt;
        return std::pair{d.Logika.Slowo1, d.Logika.Slowo2};
    };
    polaInformacyjne = [this](const velmo::flota::TPolaInformacyjne &kody)
            -> std::optional<velmo::flota::TPolaInformacyjne> {
        TOEdycjaPojazdu_DefZegInfo d(this);
        d.Przygotuj(kody);
        d.exec();
        // Here too the dialog's own result decides; any value other than 1 counts as cancel and
        // the edited codes are dropped.
        if (d.Wynik != 1)
            return std::nullopt;
        return d.Kody;
    };
    kontakt = [this] { return IdentyfikatoryKierowcow::SprawdzKontakt(Logika.SN, velmo::now()); };
    programowanie = [this] {
        TOProgramowaniePastylek d(this);
        d.SN = Logika.SN;
        d.exec();
    };
    czytnikKart = [this] { return TOOdczytKartUniqueUSB::Odczytaj(this); };
    definicjeSygnalow = [](std::int32_t sn) {
        QByteArray text;
        // Without server access the text stays empty, which PobierzOpisyWieluClick treats as no
        // answer for that vehicle.
        if (ODostepXML)
            ODostepXML->DefinicjeSygnalowPojazdu(sn, text);
        return text;
    };
    zlecOpisyWejsc = [](std::int32_t sn) {
        // The result is also false when there is no contact object to take the order.
        return OKontaktXML && OKontaktXML->ZlecWatkowiKontaktu(2, sn);
    };
    zakonczProgram = [] {
        // When a startup sequence exists, it is asked to end the program in its own order;
        // otherwise the event loop is simply left.
        if (velmo::StartupSequence *s = velmo::StartupSequence::instance())
            s->requestTerminate(0);
        else
            QCoreApplication::exit(0);
    };

    // --- the buttons -----------------------------------------------------------------------
    connect(bOK, &QPushButton::clicked, this, &TOEdycjaPojazdu::OKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bZmien, &QPushButton::clicked, this, &TOEdycjaPojazdu::ZmienClick);
    connect(bPolaInfo, &QPushButton::clicked, this, &TOEdycjaPojazdu::PolaInfoClick);
    connect(bUstawienia, &QPushButton::clicked, this,
            [this] { TOEdycjaPojazdu_DefParams1::Otworz(this, Logika.SN); });
    connect(bParametry, &QPushButton::clicked, this, [this] {
        TOEdycjaPojazdu_DefParams2 d(this);
        d.UstawSN(Logika.SN);
        d.exec();
    });
    connect(bEmail, &QPushButton::clicked, this, [this] {
        bEmail->setEnabled(false);
        TOEdycjaPojazdu_eMail d(this);
        d.UstawSN(Logika.SN);
        d.exec();
        bEmail->setEnabled(true);
    });
    connect(bAlarmDrzwi, &QPushButton::clicked, this, &TOEdycjaPojazdu::AlarmDrzwiClick);
    connect(bWejsciaWirtualne, &QPushButton::clicked, this,
            [this] { TOPojazdWejsciaWirtualne::Otworz(this, Logika.SN); });
    connect(bProgramowanie, &QPushButton::clicked, this, &TOEdycjaPojazdu::ProgramowanieClick);
    connect(bCzytnik, &QPushButton::clicked, this, &TOEdycjaPojazdu::CzytnikClick);
    connect(bZmienSymbol, &QPushButton::clicked, this, &TOEdycjaPojazdu::ZmienSymbolClick);
    connect(bIkonaInnym, &QPushButton::clicked, this, &TOEdycjaPojazdu::IkonaInnymClick);
    connect(bNormaInnym, &QPushButton::clicked, this, &TOEdycjaPojazdu::NormaInnymClick);
    connect(bAlarmyInnym, &QPushButton::clicked, this, &TOEdycjaPojazdu::AlarmyInnymClick);
    connect(bPobierzOpisy, &QPushButton::clicked, this, &TOEdycjaPojazdu::PobierzOpisyClick);
    connect(bPobierzOpisyWielu, &QPushButton::clicked, this,
            &TOEdycjaPojazdu::PobierzOpisyWieluClick);
    // The signal follows keyboard moves as well as clicks, and also setCurrentRow(-1) in Przygotuj
    // when a row was selected before.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TOEdycjaPojazdu::WybierzWejscie);
    connect(bEksport, &QPushButton::clicked, this, &TOEdycjaPojazdu::EksportClick);
    connect(bImport, &QPushButton::clicked, this, &TOEdycjaPojazdu::ImportClick);
    connect(bReset, &QPushButton::clicked, this, &TOEdycjaPojazdu::ResetClick);
}

// Defaulted in this file because unique_ptr needs the complete types behind m_sygnaly and
// m_otwarty in order to delete them.
TOEdycjaPojazdu::~TOEdycjaPojazdu() = default;

// The dialog lives on the stack and exec() blocks until it is closed. Przygotuj runs first so that
// the window already shows the vehicle when it appears.
void TOEdycjaPojazdu::Otworz(QWidget *parent, std::int32_t sn)
{
    TOEdycjaPojazdu w(parent);
    w.Przygotuj(sn);
    w.exec();
}

// The marker is created only if it is not held yet, so a repeated show event keeps the existing
// one.
void TOEdycjaPojazdu::showEvent(QShowEvent *event)
{
    // the background import leaves the descriptions alone while the editor is shown
    if (!m_otwarty)
        m_otwarty = std::make_unique<velmo::ZnacznikOtwartegoEdytora>(
                velmo::otwarteEdytory().OtwartaEdycjaPojazdu);
    QDialog::showEvent(event);
}

// accept(), reject() and closing the visible window all end here, so this one place releases the
// marker whichever way the dialog is left.
void TOEdycjaPojazdu::done(int r)
{
    m_otwarty.reset();
    QDialog::done(r);
}

// Points the dialog at one vehicle: first the input descriptions, then the choice lists, then the
// values. The lists have to be ready before ZLogiki, because clear() on an editable combo would
// wipe a text set earlier.
void TOEdycjaPojazdu::Przygotuj(std::int32_t sn)
{
    Logika.SN = sn;
    m_sygnaly = std::make_unique<TOBXML_SygnalyPoj>(nullptr, folderSygnalow);
    m_sygnaly->Wczytaj();
    // No input is chosen for the new vehicle, so a description left from an earlier one is not
    // kept on show: dropping the selected row makes WybierzWejscie blank the fields.
    m_wejscie = -1;
    ListBox1->setCurrentRow(-1);
    setWindowTitle(QStringLiteral("Edycja pojazdu  SN:") + QString::number(sn));

    const TOWarstwaBaz &baza = epBaza();
    for (int k = 0; k < 4; ++k) {
        QStringList nazwy;
        // Groups are numbered from 1 and the combos from 0, so group 1 fills eKat[0] and group 4
        // fills eKat[3].
        for (const TRekKategoria &kat : baza.Kategorie())
            if (kat.Grupa == k + 1)
                nazwy.push_back(baza.NazwaKategorii(kat.Id));
        eKat[std::size_t(k)]->clear();
        eKat[std::size_t(k)]->addItems(epPosortowaneBezPowtorzen(nazwy));
    }
    QStringList marki, kolory;
    // The offered makes and colours are those already used by vehicles in the base, converted from
    // CP1250. Three vehicles of one make yield one entry after the helper removes repeats.
    for (const auto &p : baza.Pojazdy()) {
        marki.push_back(velmo::fromCp1250(p->Marka));
        kolory.push_back(velmo::fromCp1250(p->Kolor));
    }
    eMarka->clear();
    eMarka->addItems(epPosortowaneBezPowtorzen(marki));
    eKolor->clear();
    eKolor->addItems(epPosortowaneBezPowtorzen(kolory));

    // When the vehicle cannot be loaded, the value fields are not filled, but the rights below are
    // still applied.
    if (Logika.Wczytaj()) {
        ZLogiki();
        const TRekWBPojazd *p = Logika.Pojazd();
        // Only the low 16 bits of the word are shown as litres, and the high half is masked off.
        // For example 0x00010190 & 0xFFFF is 0x0190, shown as 400.
        ePojZbiornika->setText(QString::number(p->KSY31 & 0xFFFF));
    }
    wlaczEdycje();
}

// An unset prawoEdycji counts as no right. Disabling gAlarmy also disables the boxes and the
// button inside it. Widgets not listed stay enabled, but OKClick tests the same right again before
// it saves anything.
void TOEdycjaPojazdu::wlaczEdycje()
{
    const bool ed = prawoEdycji && prawoEdycji();
    for (QWidget *w : std::initializer_list<QWidget *>{bZmienSymbol, bIkonaInnym, bNormaInnym,
                                                        bEksport, gAlarmy, eNormaSpal, eEmisjaCO2,
                                                        eIdentyfikator, eNazwa, bZmien})
        w->setEnabled(ed);
}

void TOEdycjaPojazdu::ZLogiki()
{
    const velmo::flota::TPolaEdycjiPojazdu &p = Logika.Pola;
    eNazwa->setText(p.nazwa);
    for (std::size_t k = 0; k < eKat.size(); ++k)
        eKat[k]->setCurrentText(p.kategorie[k]);
    eMarka->setCurrentText(p.marka);
    eKolor->setCurrentText(p.kolor);
    eRejestracja->setText(p.rejestracja);
    eNrTelKier->setText(p.telefon);
    eNormaSpal->setText(p.norma);
    eEmisjaCO2->setText(p.co2);
    eIdentyfikator->setText(p.identyfikator);
    // Bit n ticks the box labelled n + 1: a value of 5, binary 101, ticks boxes 1 and 3 and clears
    // the others.
    for (int n = 0; n < velmo::flota::kLiczbaAlarmowWejsc; ++n)
        cbAl[std::size_t(n)]->setChecked((p.alarmy >> n) & 1);
    RysujSymbol();
}

// Collects the widgets into Logika.Pola without saving. The icon words and the information fields
// are not read here, because their dialogs' handlers put them straight into Logika.
void TOEdycjaPojazdu::DoLogiki()
{
    velmo::flota::TPolaEdycjiPojazdu &p = Logika.Pola;
    p.nazwa = eNazwa->text();
    for (std::size_t k = 0; k < eKat.size(); ++k)
        p.kategorie[k] = eKat[k]->currentText();
    p.marka = eMarka->currentText();
    p.kolor = eKolor->currentText();
    p.rejestracja = eRejestracja->text();
    p.telefon = eNrTelKier->text();
    p.norma = eNormaSpal->text();
    p.co2 = eEmisjaCO2->text();
    p.identyfikator = eIdentyfikator->text();
    // Starts from zero because the loop only adds bits; otherwise a box the user has cleared would
    // keep its old bit. Boxes 1 and 3 give 1 | 4 = 5, the reverse of ZLogiki.
    p.alarmy = 0;
    for (int n = 0; n < velmo::flota::kLiczbaAlarmowWejsc; ++n)
        if (cbAl[std::size_t(n)]->isChecked())
            p.alarmy |= 1 << n;
}

void TOEdycjaPojazdu::RysujSymbol()
{
    QImage obraz(kEpRozmiarSymbolu, kEpRozmiarSymbolu, QImage::Format_ARGB32);
    // A QImage created by size has undefined pixels, so it is filled before the symbol is drawn
    // over it.
    obraz.fill(Qt::white);
    Robocze::RysujIkonePojazduKod(Logika.IkHi, Logika.IkLo, obraz,
                                  QPoint(kEpRozmiarSymbolu / 2, kEpRozmiarSymbolu / 2));
    ImSymbol->setPixmap(QPixmap::fromImage(obraz));
}

// Without the editing right the dialog still closes as accepted, but nothing is collected or
// written.
void TOEdycjaPojazdu::OKClick()
{
    if (prawoEdycji && prawoEdycji()) {
        DoLogiki();
        Logika.Zapisz();
    }
    accept();
}

void TOEdycjaPojazdu::ZmienClick()
{
    if (sprawdzPIN && !sprawdzPIN())
        return;
    // Only the name is taken over, not the whole form through DoLogiki. Edits in the other fields
    // stay in the widgets until a command that saves them.
    Logika.Pola.nazwa = eNazwa->text();
    // Only the result 0 is reported as a completed change; for any other result this handler shows
    // nothing of its own.
    if (Logika.ZmienNazwe() == 0)
        velmo::ui().showMessage(QStringLiteral("Zmieniono"), QStringLiteral("OK"),
                                velmo::MessageKind::Information);
}

void TOEdycjaPojazdu::PolaInfoClick()
{
    if (!polaInformacyjne)
        return;
    if (const auto kody = polaInformacyjne(Logika.PolaInfo)) {
        Logika.PolaInfo = *kody;
        // Set after any accepted dialog, even when the codes came back unchanged. A cancelled
        // dialog leaves both the codes and the flag alone.
        Logika.PolaInfoZmienione = true;
    }
}

void TOEdycjaPojazdu::ZmienSymbolClick()
{
    if (!ustalIkone)
        return;
    if (const auto slowa = ustalIkone(Logika.IkHi, Logika.IkLo)) {
        // The new words are kept in Logika and drawn at once, but nothing is stored here; that
        // waits for a later Logika.Zapisz.
        Logika.IkHi = slowa->first;
        Logika.IkLo = slowa->second;
        Logika.IkonaZmieniona = true;
        RysujSymbol();
    }
}

void TOEdycjaPojazdu::IkonaInnymClick()
{
    // This vehicle is saved before the picker opens, so its edits remain stored even if no other
    // vehicle is chosen.
    DoLogiki();
    Logika.Zapisz();
    const auto ids = wybierzPojazdy ? wybierzPojazdy({}) : std::nullopt;
    if (!ids || ids->empty())
        return;
    // The picker answers with vehicle ids while the assignment goes by serial number, hence the
    // conversion.
    Logika.PrzypiszIkoneInnym(Logika.SNyWybranych(*ids));
}

void TOEdycjaPojazdu::NormaInnymClick()
{
    // As with the icon, the edited consumption and emission are stored for this vehicle first,
    // whatever the picker returns.
    DoLogiki();
    Logika.Zapisz();
    const auto ids = wybierzPojazdy ? wybierzPojazdy({}) : std::nullopt;
    if (!ids || ids->empty())
        return;
    const int status = Logika.PrzypiszNormeInnym(Logika.SNyWybranych(*ids));
    // Both -1 and 200 pass without a message; any other status is shown to the user as a number.
    if (status != -1 && status != 200)
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status),
                           QStringLiteral("Uwaga"));
}

void TOEdycjaPojazdu::AlarmyInnymClick()
{
    // Needed so that Pola.alarmy holds the boxes as they are ticked now. Unlike the icon and
    // consumption commands, this one does not call Logika.Zapisz for the edited vehicle.
    DoLogiki();
    // The edited vehicle, when it is found, is offered to the picker as already chosen. If it is
    // not found, the picker starts empty.
    std::vector<std::int32_t> obecne;
    if (const TRekWBPojazd *p = Logika.Pojazd())
        obecne.push_back(p->Id);
    const auto ids = wybierzPojazdy ? wybierzPojazdy(obecne) : std::nullopt;
    if (!ids || ids->empty())
        return;
    Logika.PrzypiszAlarmyInnym(Logika.SNyWybranych(*ids));
}

void TOEdycjaPojazdu::PobierzOpisyClick()
{
    // Only places the order; the result is not used, and the descriptions on show are not reloaded
    // here.
    if (zlecOpisyWejsc)
        zlecOpisyWejsc(Logika.SN);
}

// Fetches the descriptions one vehicle after another on the GUI thread and lists each vehicle as
// its turn comes. The work is done on a separate table object, which `koniec` saves once for the
// whole run.
void TOEdycjaPojazdu::PobierzOpisyWieluClick()
{
    const auto ids = wybierzPojazdy ? wybierzPojazdy({}) : std::nullopt;
    if (!ids || ids->empty())
        return;
    TOListboxView lista(this);
    lista.setWindowTitle(QStringLiteral("Pobieranie opisów wejść"));
    lista.show();
    TOBXML_SygnalyPoj sygnaly(nullptr, folderSygnalow);
    sygnaly.Wczytaj();
    Robocze::KursorCzekaj();
    // the table is saved and the readers told also when a vehicle's answer ends the loop
    const auto koniec = [&sygnaly] {
        sygnaly.Zapisz();
        Robocze::KursorDomyslny();
        TOBXML_SygnalyPoj::ZglosZmiane();
        if (ORaportOgolny)
            ORaportOgolny->OdswiezWejscia = true;
    };
    try {
        for (const std::int32_t id : *ids) {
            // The picker gives ids and the server is asked by serial number. The cache is used
            // when present, the base otherwise.
            const std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(id)
                                                  : epBaza().SNPojazdu(id);
            // The name comes from the cache, so without it the list shows the serial number
            // instead.
            lista.DodajIZaznacz(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id)
                                              : QString::number(sn));
            // Lets the list window repaint between requests that block the thread. User input is
            // held back, so no button of the editor can start another command in the middle of the
            // loop.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // A vehicle without a valid serial number stays visible in the list but is not asked
            // for.
            if (sn <= 0 || !definicjeSygnalow)
                continue;
            const QByteArray odpowiedz = definicjeSygnalow(sn);
            // An empty answer is skipped, so the descriptions already stored for that vehicle are
            // kept.
            if (!odpowiedz.isEmpty())
                sygnaly.ZastapZOdpowiedzi(sn, odpowiedz, true);
        }
    } catch (...) {
        // Vehicles finished before the exception are still saved and the cursor is restored; the
        // exception then goes on to the caller.
        koniec();
        throw;
    }
    koniec();
    // The editor's own table was read before this run, so it is loaded again to pick up what was
    // just saved. The input descriptions use it from the next selection on.
    if (m_sygnaly)
        m_sygnaly->Wczytaj();
}

// Shows the texts and icons of the chosen input for both of its states. Row -1, a table not yet
// loaded and an input without a definition all end the same way, with empty texts and icon number
// -1.
void TOEdycjaPojazdu::WybierzWejscie(int indeks)
{
    m_wejscie = indeks;
    const TRekSygnalyPoj *r = nullptr;
    if (indeks >= 0 && m_sygnaly) {
        // List row 0 is input 2, so row 3, shown as "wejście 5", looks up input 5. A negative
        // result means the vehicle has no definition for it.
        const int i = m_sygnaly->DefinicjaWejscia(Logika.SN, indeks + 2);
        if (i >= 0)
            r = m_sygnaly->Rekord(i);
    }
    Edit1->setText(r ? r->N1 : QString());
    Edit2->setText(r ? r->N0 : QString());
    Image1->setPixmap(epIkonaWejscia(r ? r->I1 : -1));
    Image2->setPixmap(epIkonaWejscia(r ? r->I0 : -1));
}

void TOEdycjaPojazdu::EksportClick()
{
    // The edits are stored before the confirmation, so they are kept even when the export itself
    // is refused.
    DoLogiki();
    Logika.Zapisz();
    if (!Robocze::Potwierdz())
        return;
    const auto tabela = Logika.opisy ? Logika.opisy() : nullptr;
    // One progress step stands for 50 records, with the remainder dropped: 1240 records give 24
    // steps. Without a table the count is 0.
    const int kroki = tabela ? tabela->LiczbaRekordow() / 50 : 0;
    velmo::ui().progressShow(QStringLiteral("Trwa synchronizacja..."), kroki);
    const auto w = Logika.EksportujOpisy([] { velmo::ui().progressStep(1); });
    velmo::ui().progressHide();
    // An empty text means there is no shortfall to report, so the message appears only when the
    // logic has put one into words.
    if (const QString t = velmo::flota::TEdycjaPojazduLogika::TekstNiedoboru(w); !t.isEmpty())
        Robocze::Komunikat(t, QStringLiteral("Uwaga"));
}

void TOEdycjaPojazdu::ImportClick()
{
    // A result other than 0 is an identifier to show in the field. With 0 the field keeps what it
    // had, including text not saved yet.
    if (const std::int32_t id = Logika.ImportujOpisy(cbUsunLokalne->isChecked()); id != 0)
        eIdentyfikator->setText(QString::number(id));
    // The option applies to one import only and has to be ticked again, so a later import does not
    // drop local changes by accident.
    cbUsunLokalne->setChecked(false);
    velmo::ui().showMessage(QStringLiteral("Wykonano"), QStringLiteral("Wykonano"),
                            velmo::MessageKind::Information);
}

void TOEdycjaPojazdu::ResetClick()
{
    if (!velmo::ui().askYesNo(
                QStringLiteral("Operacja będzie wymagać restartu aplikacji. Kontynuować?"),
                QStringLiteral("Uwaga")))
        return;
    // Runs only after the user has agreed to the restart. The tables are removed before the dialog
    // is closed and the program ended.
    velmo::flota::TEdycjaPojazduLogika::UsunTabeleLokalne();
    velmo::ui().showMessage(QStringLiteral("Wykonano. Aplikacja zostanie wyłączona"),
                            QStringLiteral("Wykonano"), velmo::MessageKind::Information);
    // the orderly ending removes the single-instance stamp itself
    reject();
    // The dialog has already been left through reject(), which does not go through OKClick, so its
    // old values are not written back after the tables were removed.
    if (zakonczProgram)
        zakonczProgram();
}

void TOEdycjaPojazdu::ProgramowanieClick()
{
    // A contact check that fails stops the command before the programming dialog opens. With no
    // check set, the dialog opens directly.
    if (kontakt && !kontakt())
        return;
    if (programowanie)
        programowanie();
}

void TOEdycjaPojazdu::CzytnikClick()
{
    if (!czytnikKart)
        return;
    // 0 means no card was read and leaves the field alone. A number is only put into the field, to
    // be saved with the rest of the form.
    if (const std::uint16_t id = czytnikKart(); id != 0)
        eIdentyfikator->setText(QString::number(id));
}

void TOEdycjaPojazdu::AlarmDrzwiClick()
{
    std::int32_t slowo = 0;
    // The word is reset to 0 after any status other than 200, so the dialog starts from a known
    // value and not from whatever the failed call left. The same word serves below for comparison:
    // if 5 was read and 5 comes back without a group, nothing is sent, while with a group it is
    // sent even when equal.
    if (NWPomocniczeSrv::CzytajZapiszConfSys(QByteArray::number(Logika.SN), 'R', 39, slowo) != 200)
        slowo = 0;
    TONaczepaAlarmBrakuZmianDrzwi d(this);
    d.Przygotuj(Logika.SN, slowo);
    d.exec();
    // a cancelled dialog writes nothing, a group included
    const auto zapis = d.Zapis();
    if (!zapis)
        return;
    // without a group only a changed word is written
    if (d.Grupa.isEmpty() && zapis->slowo == slowo)
        return;
    Robocze::KursorCzekaj();
    WyslijAlarmDrzwi(zapis);
    Robocze::KursorDomyslny();
}
