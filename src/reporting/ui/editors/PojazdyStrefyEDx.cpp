/*
 * Edits the zone rules of one vehicle, with its zones on the left and the current rule on the
 * right. Logika keeps the data, and Logika.Kontrolki mirrors the widgets. Most commands take one
 * path: CzytajKontrolki copies the widgets into Kontrolki, Logika works on them, and
 * PokazKontrolki writes the result back. m_pokazywanie marks the writing back, so that signals
 * raised by it are not taken for edits. showEvent runs FormShow, which supplies the vehicle
 * choosers before the user can give a command. A second, small dialog picks the categories of
 * areas where a zone does not apply.
 */
#include "reporting/ui/editors/PojazdyStrefyEDx.h"

#include "maps/ui/DefinicjaObszaruVuzIvivor.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/ui/DialogLayout.h"
#include "maps/EdycjaObszarow.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/editors/PojazdyStrefyEDx_ListaSynchro.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborCLBox.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include <set>

// The shared vehicle chooser can be null, so both services set in FormShow test it and then answer
// as if nothing had been chosen.
extern TOWyborPojazdow2 *OWyborPojazdow2;

using namespace velmo;

namespace {

// -1 stands for "no date" and shows as an empty field; readDate turns an empty field back into -1,
// so an unset limit survives the trip through the widgets.
QString dateText(TDateTime d)
{
    return d == -1 ? QString() : toQDateTime(d).date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The counterpart of readTime, again with -1 as "not set". It cannot be 0, because 0 is midnight
// and has to show as "00:00".
QString timeText(TDateTime t)
{
    return t == -1 ? QString() : toQDateTime(t).time().toString(QStringLiteral("HH:mm"));
}

// Text that is not a whole valid date counts as no date: "2024-13-01" gives -1, and the next
// PokazKontrolki then empties the field. Blanks around the date are ignored.
TDateTime readDate(const QLineEdit *e)
{
    const QDate d = QDate::fromString(e->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? fromQDate(d) : -1;
}

// An empty or impossible time gives -1, so "24:00" is read as not set. Seconds and milliseconds
// are always 0, as the field has only hours and minutes.
TDateTime readTime(const QLineEdit *e)
{
    const QTime t = QTime::fromString(e->text().trimmed(), QStringLiteral("HH:mm"));
    if (!t.isValid())
        return -1;
    TDateTime v = 0;
    tryEncodeTime(t.hour(), t.minute(), 0, 0, v);
    return v;
}

// Makes a fixed-width field for short values. The parent owns it, so callers keep the pointer
// without deleting it.
QLineEdit *small(QWidget *parent, int width = 56)
{
    auto *e = new QLineEdit(parent);
    e->setFixedWidth(width);
    return e;
}

// The colour is drawn with a style sheet on the button itself; name() gives it in the "#rrggbb"
// form that the sheet expects.
void setSwatch(QPushButton *b, TColor c)
{
    const QColor q = toQColor(c);
    b->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:1px solid black;}").arg(q.name()));
}

} // namespace

// Builds the widgets first and connects them afterwards. The order matters, since PokazKontrolki
// and CzytajKontrolki use the fields without null checks, so Logika.Odswiez may be set only when
// they all exist.
TOPojazdyStrefyEDx::TOPojazdyStrefyEDx(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TOPojazdyStrefyEDx"));
    setWindowTitle(QStringLiteral("Strefy pobytu"));
    setModal(true);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    // --- left: the vehicle and its zones ---
    auto *left = new QVBoxLayout();
    auto *vehicle = new QHBoxLayout();
    vehicle->addWidget(new QLabel(QStringLiteral("Pojazd:"), this));
    ePojazd = new QLineEdit(this);
    ePojazd->setReadOnly(true);
    ePojazd->installEventFilter(this);
    vehicle->addWidget(ePojazd, 1);
    XPSpeedButton1 = new QPushButton(QStringLiteral("..."), this);
    XPSpeedButton1->setFixedWidth(28);
    vehicle->addWidget(XPSpeedButton1);
    left->addLayout(vehicle);
    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    // Row 0 of the model is the heading, so the zone in model row 1 is Logika.Wiersze[0]. The
    // cells are worked out when they are drawn, which is why PokazKontrolki has to call Odswiez()
    // on the model after a change.
    ModelEkranu->Ustaw(1, 1, [this](int, int wiersz, TKomorkaDruku &k) {
        if (wiersz == 0) {
            k.Tekst = QStringLiteral("Strefy");
            return;
        }
        const int i = wiersz - 1;
        k.Tekst = Logika.TekstWiersza(i);
        // The model keeps one row even when there are no zones. That row has no entry in Wiersze,
        // so it is painted white and TloWiersza is not asked about it.
        k.Tlo = i < int(Logika.Wiersze.size()) ? Logika.TloWiersza(i, i == Logika.BiezacyWiersz)
                                               : kolorRGB(255, 255, 255);
        k.Kolor = kKolorCzarny;
    });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setSelectionShade(100); // the current row's shade is the logic's
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setStretchLastSection(true);
    Ekran->applyLayout();
    Ekran->setMinimumWidth(300);
    left->addWidget(Ekran, 1);
    auto *adding = new QGridLayout();
    Button1 = new QPushButton(QStringLiteral("Dodaj obszar"), this);
    Button14 = new QPushButton(QStringLiteral("Dodaj korytarz"), this);
    Button10 = new QPushButton(QStringLiteral("Alarm ubytku"), this);
    Button10->setToolTip(
            QStringLiteral("Dodaje strefę specjalną wykrywającą potencjalny ubytek paliwa"));
    Button13 = new QPushButton(QStringLiteral("Zanik GPRS"), this);
    Button13->setToolTip(
            QStringLiteral("Dodaje strefę specjalną wykrywającą zanik transmisji GPRS"));
    Button15 = new QPushButton(QStringLiteral("Zanik GPS"), this);
    Button7 = new QPushButton(QStringLiteral("Alarm tank."), this);
    Button16 = new QPushButton(QStringLiteral("Wiele obszarów"), this);
    Button16->setToolTip(QStringLiteral("Strefa złożona z kilku obszarów (do 10)"));
    Button2 = new QPushButton(QStringLiteral("Usuń"), this);
    const QList<QPushButton *> addButtons{Button1,  Button14, Button10, Button13,
                                          Button15, Button7,  Button16, Button2};
    // Fills two columns row by row: index 3, Button13, goes to row 1, column 1, and index 4,
    // Button15, starts row 2. The order in the list is therefore the order on screen.
    for (int i = 0; i < addButtons.size(); ++i)
        adding->addWidget(addButtons[i], i / 2, i % 2);
    left->addLayout(adding);
    Button5 = new QPushButton(QStringLiteral("Przydziel innym to samo"), this);
    Button18 = new QPushButton(QStringLiteral("Dodaj innym wybrane"), this);
    left->addWidget(Button5);
    left->addWidget(Button18);
    root->addLayout(left, 0);

    // --- right: the rule ---
    auto *right = new QVBoxLayout();
    auto *kind = new QHBoxLayout();
    rbZakazana = new QRadioButton(QStringLiteral("Strefa zakazana"), this);
    rbObowiazkowa = new QRadioButton(QStringLiteral("Strefa obowiązkowa"), this);
    rbDowolna = new QRadioButton(QStringLiteral("Dowolna"), this);
    // All three buttons have the dialog as parent, and Qt makes radio buttons with a common parent
    // exclude each other. The other radio pairs sit on pages of their own, so they do not disturb
    // this choice.
    for (QRadioButton *b : {rbZakazana, rbObowiazkowa, rbDowolna})
        kind->addWidget(b);
    kind->addStretch(1);
    right->addLayout(kind);
    auto *switches = new QHBoxLayout();
    cbPowiadMobil = new QCheckBox(QStringLiteral("Powiadomienie mobilne"), this);
    cbGenerowacAlarm = new QCheckBox(QStringLiteral("Generować alarm"), this);
    cbObowAktywGdyBrakInnychObow
            = new QCheckBox(QStringLiteral("Aktywna tylko gdy brak innych obow."), this);
    cbObowAktywGdyBrakInnychObow->setToolTip(
            QStringLiteral("Strefa obowiązkowa aktywna tylko wtedy, gdy nie ma żadnej innej strefy "
                           "obowiązkowej aktywnej"));
    for (QCheckBox *c : {cbPowiadMobil, cbGenerowacAlarm, cbObowAktywGdyBrakInnychObow})
        switches->addWidget(c);
    switches->addStretch(1);
    right->addLayout(switches);
    auto *times = new QGridLayout();
    lMaxCzasPrzebyw = new QLabel(this);
    eMaxCzasPrzebyw = small(this);
    lMaxCzasJedn = new QLabel(QStringLiteral("min"), this);
    lMaxCzasBezruch = new QLabel(QStringLiteral("Maksymalny czas bezruchu:"), this);
    eMaxCzasBezruch = small(this);
    lBezruchJedn = new QLabel(QStringLiteral("min"), this);
    lMaxCzasPrzebyw->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lMaxCzasBezruch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    times->addWidget(lMaxCzasPrzebyw, 0, 0);
    times->addWidget(eMaxCzasPrzebyw, 0, 1);
    times->addWidget(lMaxCzasJedn, 0, 2);
    times->addWidget(lMaxCzasBezruch, 1, 0);
    times->addWidget(eMaxCzasBezruch, 1, 1);
    times->addWidget(lBezruchJedn, 1, 2);
    times->setColumnStretch(3, 1);
    right->addLayout(times);

    auto *windows = new QGroupBox(QStringLiteral("Czasy obowiązywania: "), this);
    auto *wl = new QGridLayout(windows);
    wl->setColumnStretch(5, 1);
    const char *heads[] = {"Od dnia", "Do dnia", "Od godz.", "Do godz."};
    for (int c = 0; c < 4; ++c)
        wl->addWidget(new QLabel(QString::fromUtf8(heads[c]), windows), 0, c + 1);
    // Five time windows, one in each row. In eOkna[w] the columns are start date, end date, start
    // hour and end hour; CzytajKontrolki and PokazKontrolki rely on this order by index.
    for (int w = 0; w < 5; ++w) {
        wl->addWidget(new QLabel(QString::number(w + 1), windows), w + 1, 0);
        for (int c = 0; c < 4; ++c) {
            // The first two columns hold dates and need 86 pixels, the last two hold hours and
            // need 52. The placeholder follows the same split and names the format that readDate
            // and readTime accept.
            QLineEdit *e = small(windows, c < 2 ? 86 : 52);
            e->setPlaceholderText(c < 2 ? QStringLiteral("rrrr-mm-dd") : QStringLiteral("gg:mm"));
            eOkna[size_t(w)][size_t(c)] = e;
            wl->addWidget(e, w + 1, c + 1);
        }
    }
    auto *days = new QGroupBox(QStringLiteral("Dni tygodnia: "), this);
    auto *dl = new QVBoxLayout(days);
    const char *dayNames[]
            = {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"};
    for (int d = 0; d < 7; ++d) {
        cbDni[size_t(d)] = new QCheckBox(QString::fromUtf8(dayNames[d]), days);
        dl->addWidget(cbDni[size_t(d)]);
    }
    auto *whenRow = new QHBoxLayout();
    whenRow->addWidget(windows, 1);
    whenRow->addWidget(days);
    right->addLayout(whenRow);

    auto *desc = new QHBoxLayout();
    desc->addWidget(new QLabel(QStringLiteral("Opis:"), this));
    eOpis = new QLineEdit(this);
    // The length is limited while typing, so that the description never grows past what the logic
    // declares as its maximum.
    eOpis->setMaxLength(TPojazdyStrefyEDxLogika::kOpisMax);
    desc->addWidget(eOpis, 1);
    ImTlo = new QPushButton(this);
    ImNap = new QPushButton(this);
    ImTlo->setToolTip(QStringLiteral("Kolor tła opisu"));
    ImNap->setToolTip(QStringLiteral("Kolor napisu opisu"));
    for (QPushButton *b : {ImTlo, ImNap}) {
        b->setFixedSize(22, 22);
        desc->addWidget(b);
    }
    right->addLayout(desc);

    PageControl1 = new QTabWidget(this);
    // inputs
    auto *inputs = new QWidget(PageControl1);
    auto *il = new QGridLayout(inputs);
    cbAlarmWejsc = new QCheckBox(QStringLiteral("Generuj alarm gdy wejścia: "), inputs);
    // The row spans 13 columns: one for the captions and twelve for the numbered boxes below.
    il->addWidget(cbAlarmWejsc, 0, 0, 1, 13);
    il->addWidget(new QLabel(QStringLiteral("Są aktywne:"), inputs), 1, 0);
    il->addWidget(new QLabel(QStringLiteral("Są nieaktywne:"), inputs), 2, 0);
    // Array index i belongs to the input labelled i + 1, so cbAktywne[0] is input 1. The two rows
    // are independent of each other here; the widgets do not stop the same input from being ticked
    // in both.
    for (int i = 0; i < 12; ++i) {
        cbAktywne[size_t(i)] = new QCheckBox(QString::number(i + 1), inputs);
        cbNieaktywne[size_t(i)] = new QCheckBox(QString::number(i + 1), inputs);
        il->addWidget(cbAktywne[size_t(i)], 1, i + 1);
        il->addWidget(cbNieaktywne[size_t(i)], 2, i + 1);
    }
    auto *quick = new QHBoxLayout();
    cbListaWejsc = new QComboBox(inputs);
    cbListaWejsc->setMinimumWidth(160);
    rbWejscieAktywne = new QRadioButton(QStringLiteral("Aktywne"), inputs);
    rbWejscieNieaktywne = new QRadioButton(QStringLiteral("Nieaktywne"), inputs);
    rbWejscieAktywne->setChecked(true);
    Button17 = new QPushButton(QStringLiteral("Ustaw"), inputs);
    quick->addWidget(cbListaWejsc);
    quick->addWidget(rbWejscieAktywne);
    quick->addWidget(rbWejscieNieaktywne);
    quick->addWidget(Button17);
    quick->addStretch(1);
    il->addLayout(quick, 3, 0, 1, 13);
    il->setRowStretch(4, 1);
    PageControl1->addTab(inputs, QStringLiteral("Alarmy wejść"));
    // temperatures
    auto *temps = new QWidget(PageControl1);
    auto *tl = new QGridLayout(temps);
    // The table starts without items. PokazKontrolki creates them on its first run, so until then
    // item() returns null and CzytajKontrolki has to allow for it.
    eTempSet = new QTableWidget(6, 3, temps);
    eTempSet->setHorizontalHeaderLabels(
            {QStringLiteral("Termometr"), QStringLiteral("Min"), QStringLiteral("Max")});
    eTempSet->verticalHeader()->setDefaultSectionSize(20);
    eTempSet->setColumnWidth(0, 150);
    eTempSet->setColumnWidth(1, 60);
    eTempSet->setColumnWidth(2, 60);
    eTempSet->setMinimumHeight(150);
    eTempSet->setMinimumWidth(310);
    tl->addWidget(eTempSet, 0, 0, 4, 1);
    rbTempI = new QRadioButton(QStringLiteral("i"), temps);
    rbTempLub = new QRadioButton(QStringLiteral("lub"), temps);
    cbTylkoGdyJedzie = new QCheckBox(QStringLiteral("Tylko gdy jedzie"), temps);
    tl->addWidget(rbTempI, 0, 1);
    tl->addWidget(rbTempLub, 1, 1);
    tl->addWidget(cbTylkoGdyJedzie, 2, 1);
    auto *td = new QHBoxLayout();
    td->addWidget(new QLabel(QStringLiteral("Przez czas dłuższy niż"), temps));
    eCzasTemp = small(temps);
    td->addWidget(eCzasTemp);
    td->addWidget(new QLabel(QStringLiteral("min"), temps));
    tl->addLayout(td, 3, 1);
    tl->setColumnStretch(2, 1);
    PageControl1->addTab(temps, QStringLiteral("Temperatury"));
    // humidity
    auto *hum = new QWidget(PageControl1);
    auto *hl = new QGridLayout(hum);
    hl->addWidget(new QLabel(QStringLiteral("ANA1"), hum), 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Min:"), hum), 1, 0);
    eWilgMin = small(hum);
    hl->addWidget(eWilgMin, 1, 1);
    hl->addWidget(new QLabel(QStringLiteral("%"), hum), 1, 2);
    hl->addWidget(new QLabel(QStringLiteral("Max:"), hum), 2, 0);
    eWilgMax = small(hum);
    hl->addWidget(eWilgMax, 2, 1);
    hl->addWidget(new QLabel(QStringLiteral("%"), hum), 2, 2);
    hl->addWidget(new QLabel(QStringLiteral("Przez czas dłuższy niż"), hum), 3, 0);
    eCzasWilg = small(hum);
    hl->addWidget(eCzasWilg, 3, 1);
    hl->addWidget(new QLabel(QStringLiteral("min"), hum), 3, 2);
    hl->setColumnStretch(3, 1);
    hl->setRowStretch(4, 1);
    PageControl1->addTab(hum, QStringLiteral("Wilgotność"));
    auto *idle = new QWidget(PageControl1);
    zbudujStrone(idle, QStringLiteral("Alarm gdy obroty poniżej"), eObrotyPonizej,
                 QStringLiteral("rpm"), eCzasObrotowPonizej);
    PageControl1->addTab(idle, QStringLiteral("Obroty jałowe"));
    auto *high = new QWidget(PageControl1);
    zbudujStrone(high, QStringLiteral("Alarm gdy obroty powyżej"), eObrotyPowyzej,
                 QStringLiteral("rpm"), eCzasObrotowPowyzej);
    PageControl1->addTab(high, QStringLiteral("Obroty alarmowe"));
    auto *volt = new QWidget(PageControl1);
    zbudujStrone(volt, QStringLiteral("Alarm gdy napięcie poniżej"), eNapiecie, QStringLiteral("V"),
                 eCzasNapiecia);
    PageControl1->addTab(volt, QStringLiteral("Niskie napięcie"));
    auto *disp = new QWidget(PageControl1);
    // Pages without a duration field still need an argument for it. zbudujStrone leaves it
    // untouched for these labels, so none stays null and can be used twice.
    QLineEdit *none = nullptr;
    zbudujStrone(disp, QStringLiteral("Alarm gdy szacowany stan paliwa poniżej:"), eDystrybutor,
                 QStringLiteral("L"), none);
    PageControl1->addTab(disp, QStringLiteral("Dystrybutor"));
    auto *gprs = new QWidget(PageControl1);
    zbudujStrone(gprs, QStringLiteral("Alarm gdy zanik dłużej niż:"), eZanikGPRS,
                 QStringLiteral("min"), none);
    const int gprsTab = PageControl1->addTab(gprs, QStringLiteral("Zanik GPRS"));
    // The page is hidden, not removed: its field goes on being read and written with the others,
    // and the tab still counts in PageControl1->count().
    PageControl1->setTabVisible(gprsTab, false);
    // The three SMS pages and then the three mail pages must remain the last six tabs, because
    // PokazKontrolki finds the SMS pages by counting back from the end.
    for (int n = 0; n < 3; ++n) {
        auto *page = new QWidget(PageControl1);
        auto *f = new QFormLayout(page);
        eSMSNrTel[size_t(n)] = new QComboBox(page);
        eSMSNrTel[size_t(n)]->setEditable(true);
        eSMSNrTel[size_t(n)]->setMinimumWidth(200);
        eSMSTresc[size_t(n)] = new QLineEdit(page);
        eSMSTresc[size_t(n)]->setMaxLength(TPojazdyStrefyEDxLogika::kSmsMax);
        f->addRow(QStringLiteral("Odbiorca:"), eSMSNrTel[size_t(n)]);
        f->addRow(QStringLiteral("Treść:"), eSMSTresc[size_t(n)]);
        PageControl1->addTab(page, QStringLiteral("SMS%1").arg(n + 1));
        // The number is put into the logic's form when the user leaves the field or presses Enter.
        // setText() does not raise editingFinished, so this cannot call itself. n is captured by
        // value, as the loop variable is gone by then.
        connect(eSMSNrTel[size_t(n)]->lineEdit(), &QLineEdit::editingFinished, this, [this, n] {
            QLineEdit *e = eSMSNrTel[size_t(n)]->lineEdit();
            e->setText(TPojazdyStrefyEDxLogika::NumerSMS(e->text()));
        });
    }
    // Addresses are kept as typed, with no step like NumerSMS; only the length of the text is
    // limited.
    for (int n = 0; n < 3; ++n) {
        auto *page = new QWidget(PageControl1);
        auto *f = new QFormLayout(page);
        eMailAdres[size_t(n)] = new QComboBox(page);
        eMailAdres[size_t(n)]->setEditable(true);
        eMailAdres[size_t(n)]->setMinimumWidth(260);
        eMailTresc[size_t(n)] = new QLineEdit(page);
        eMailTresc[size_t(n)]->setMaxLength(TOBXML_StrefyPobytu::kTekstEmail);
        f->addRow(QStringLiteral("Odbiorca:"), eMailAdres[size_t(n)]);
        f->addRow(QStringLiteral("Treść:"), eMailTresc[size_t(n)]);
        PageControl1->addTab(page, QStringLiteral("Mail%1").arg(n + 1));
    }
    right->addWidget(PageControl1, 1);

    auto *more = new QHBoxLayout();
    Button19 = new QPushButton(QStringLiteral("Obszary w których strefa nie obowiązuje"), this);
    Button20 = new QPushButton(QStringLiteral("Na wszystkie strefy"), this);
    Button20->setToolTip(
            QStringLiteral("Kopiuje obszary wykluczone na wszystkie strefy tego pojazdu"));
    Button12 = new QPushButton(QStringLiteral("Sprawdź lokalizację"), this);
    Button6 = new QPushButton(QStringLiteral("Edycja stref"), this);
    for (QPushButton *b : {Button19, Button20, Button12, Button6})
        more->addWidget(b);
    more->addStretch(1);
    right->addLayout(more);
    auto *bottom = new QHBoxLayout();
    Button8 = new QPushButton(QStringLiteral("Eksport na Serwer"), this);
    Button9 = new QPushButton(QStringLiteral("Import z serwera"), this);
    Button11 = new QPushButton(QStringLiteral("Lista synchronizacji"), this);
    BitBtn5 = new QPushButton(QStringLiteral("?"), this);
    BitBtn5->setToolTip(QStringLiteral("Pomoc"));
    BitBtn5->setFixedWidth(28);
    Button3 = new QPushButton(QStringLiteral("Zastosuj"), this);
    Button4 = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {Button8, Button9, Button11, BitBtn5})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(Button3);
    bottom->addWidget(Button4);
    right->addLayout(bottom);
    root->addLayout(right, 1);
    // Push buttons in a dialog are auto-default, so Enter in a text field would press one of them.
    // This has to run after the last button is created, since findChildren sees only those that
    // already exist.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // "Sprawdź lokalizację": a corridor in the corridor editor (the main window's, kept), an
    // area's place in the drawing window or its addresses
    connect(Button12, &QPushButton::clicked, this, [this] {
        // Works on the rule held in Logika and changes nothing, so the controls are neither read
        // nor written back. An id of 0 or less has no place to show.
        const TRekBXML_StrefaPobytu &k = Logika.Robocza;
        if (k.I_IDO <= 0)
            return;
        if (k.I_TPP == 1) {
            if (!OOGlowneVL)
                return;
            // The window is found by its class name and may come back as null or another type;
            // qobject_cast turns both cases into null, and nothing is shown then.
            if (auto *ed = qobject_cast<TOKorytarzeED *>(
                        OOGlowneVL->PokazOknoStale(QStringLiteral("TOKorytarzeED"))))
                ed->Logika.PokazKorytarzId(k.I_IDO);
            return;
        }
        PodgladObszaru(this, k.I_IDO, true);
    });
    // help: the main window's command of the zone alarms' tutorial
    connect(BitBtn5, &QPushButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->Automatycznakontrolastref1Click();
    });
    // a special zone hides some controls; the others keep their places
    for (QWidget *w :
         std::initializer_list<QWidget *>{rbZakazana, rbObowiazkowa, rbDowolna, lMaxCzasBezruch,
                                          eMaxCzasBezruch, lBezruchJedn, Button12}) {
        // A hidden widget normally gives up its space in the layout. Keeping it stops the rest of
        // the form from jumping when PokazKontrolki hides and shows these same seven widgets.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // --- wiring: the controls go into the logic before each command, come back after it ---
    Logika.Odswiez = [this] {
        PokazKontrolki();
    };
    connect(XPSpeedButton1, &QPushButton::clicked, this,
            [this] { polecenie([this] { Logika.WybierzPojazd(); }); });
    // What was typed for the old row is read into Kontrolki before KliknietoWiersz moves to the
    // new one; otherwise the refresh that follows would overwrite it unseen.
    connect(t, &QTableView::clicked, this, [this](const QModelIndex &i) {
        polecenie([this, r = i.row()] { Logika.KliknietoWiersz(r); });
    });
    connect(Button1, &QPushButton::clicked, this, [this] { dodajObszar(); });
    connect(Button14, &QPushButton::clicked, this, [this] { dodajKorytarz(); });
    // The four buttons differ only in the id given to DodajSpecjalna, so a further special zone
    // needs its button and one more pair here.
    const std::pair<QPushButton *, std::int32_t> specials[]
            = {{Button10, TOBXML_StrefyPobytu::kAlarmUbytku},
               {Button13, TOBXML_StrefyPobytu::kZanikGPRS},
               {Button15, TOBXML_StrefyPobytu::kZanikGPS},
               {Button7, TOBXML_StrefyPobytu::kAlarmTankowania}};
    // The id is copied by an init capture, because structured bindings could not be captured
    // directly before C++20. The copy also outlives the loop.
    for (const auto &[b, id] : specials)
        connect(b, &QPushButton::clicked, this,
                [this, id = id] { polecenie([this, id] { Logika.DodajSpecjalna(id); }); });
    connect(Button16, &QPushButton::clicked, this, [this] { wieleObszarow(); });
    connect(Button2, &QPushButton::clicked, this, [this] { polecenie([this] { Logika.Usun(); }); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { polecenie([this] { Logika.PrzydzielInnymToSamo(); }); });
    connect(Button18, &QPushButton::clicked, this, [this] { dodajInnymWybrane(); });
    connect(Button19, &QPushButton::clicked, this, [this] { obszaryWykluczone(); });
    connect(Button20, &QPushButton::clicked, this,
            [this] { polecenie([this] { Logika.WykluczoneNaWszystkie(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { polecenie([this] { Logika.PrzyciskZastosuj(); }); });
    // Applies first and closes afterwards. accept() follows whatever PrzyciskZastosuj did, so a
    // refusal inside the logic does not keep the window open.
    connect(Button4, &QPushButton::clicked, this, [this] {
        polecenie([this] { Logika.PrzyciskZastosuj(); });
        accept();
    });
    connect(Button8, &QPushButton::clicked, this,
            [this] { polecenie([this] { Logika.EksportNaSerwer(); }); });
    connect(Button9, &QPushButton::clicked, this,
            [this] { polecenie([this] { Logika.ImportZSerwera(); }); });
    // The logic is told before and after the list window. The inner block destroys the list window
    // before PoListaSynchronizacji runs, so the table is no longer in use by it at that point.
    connect(Button11, &QPushButton::clicked, this, [this] {
        polecenie([this] { Logika.PrzedListaSynchronizacji(); });
        {
            TOPojazdyStrefyEDx_ListaSynchro lista(Logika.Tabela(), this);
            lista.exec();
        }
        Logika.PoListaSynchronizacji();
    });
    connect(Button6, &QPushButton::clicked, this, [] {
        // the program's area editor, in its zone mode for the time of the call
        if (!CzyFunkcjaAktywna(53) || !OEdycjaObszarow || !OEdycjaObszarow->Pokaz)
            return;
        // The editor is one shared object, so the mode is switched off again as soon as Pokaz
        // returns; left on, it would affect the next caller as well.
        OEdycjaObszarow->TrybStref = true;
        OEdycjaObszarow->Pokaz(*OEdycjaObszarow);
        OEdycjaObszarow->TrybStref = false;
    });
    // The boxes are read first, so that UstawWejscie starts from the ticks now on screen.
    // currentIndex() is -1 while the list of inputs is empty, and the logic receives that value as
    // it is.
    connect(Button17, &QPushButton::clicked, this, [this] {
        CzytajKontrolki();
        Logika.UstawWejscie(cbListaWejsc->currentIndex(), rbWejscieAktywne->isChecked());
    });
    // Both swatches share one handler; b tells which colour is meant. CzytajKontrolki does not
    // touch the two colours, as they live only in Kontrolki, but it saves the other fields from
    // being reset by the refresh below.
    for (QPushButton *b : {ImTlo, ImNap})
        connect(b, &QPushButton::clicked, this, [this, b] {
            CzytajKontrolki();
            // c refers straight into Logika.Kontrolki, so assigning to it stores the colour. A
            // cancelled choice returns no value and leaves the old one.
            TColor &c = b == ImTlo ? Logika.Kontrolki.Tlo : Logika.Kontrolki.Kolor;
            if (const std::optional<TColor> chosen = velmo::chooseColour(this, c))
                c = *chosen;
            PokazKontrolki();
        });
    connect(eTempSet, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // the names are the server's: an edit of them is put back
        if (m_pokazywanie || item->column() != 0)
            return;
        // setText() raises itemChanged again; with the flag set, that second call returns at once
        // instead of repeating without end. Edits in the Min and Max columns are left alone.
        m_pokazywanie = true;
        item->setText(Logika.Termometry.value(item->row()));
        m_pokazywanie = false;
    });
    resize(1120, 700);
}

// Odswiez is emptied first, so that FormClose cannot make the logic redraw a window that is being
// destroyed. After closeEvent this is a second FormClose, so the logic must bear being closed
// twice.
TOPojazdyStrefyEDx::~TOPojazdyStrefyEDx()
{
    Logika.Odswiez = {};
    Logika.FormClose();
}

// Lays out one alarm page and returns the fields it creates through the reference parameters.
// Whether a duration row is added depends on how the label begins: "Alarm gdy obroty" and "Alarm
// gdy napięcie" get one, the fuel level and "Alarm gdy zanik" do not.
void TOPojazdyStrefyEDx::zbudujStrone(QWidget *page, const QString &label, QLineEdit *&value,
                                      const QString &unit, QLineEdit *&duration)
{
    auto *g = new QGridLayout(page);
    g->addWidget(new QLabel(label, page), 0, 0);
    value = small(page, 70);
    g->addWidget(value, 0, 1);
    g->addWidget(new QLabel(unit, page), 0, 2);
    if (&duration != &value) {
        // Changing one of these captions changes the form too. If a revolutions or voltage label
        // stopped matching, its duration field would not be created, yet CzytajKontrolki reads
        // that field without a check.
        if (label.startsWith(QStringLiteral("Alarm gdy obroty"))
            || label.startsWith(QStringLiteral("Alarm gdy napięcie"))) {
            g->addWidget(new QLabel(QStringLiteral("Przez czas dłuższy niż"), page), 1, 0);
            duration = small(page, 70);
            g->addWidget(duration, 1, 1);
            g->addWidget(new QLabel(QStringLiteral("min"), page), 1, 2);
        }
    }
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
}

// The frame for commands. Reading first gives the logic what the user has just typed; writing back
// shows what the command made of it. Without the first step the last one would put old values over
// unsaved input.
void TOPojazdyStrefyEDx::polecenie(const std::function<void()> &f)
{
    CzytajKontrolki();
    f();
    PokazKontrolki();
}

// Copies the widgets into Logika.Kontrolki as they stand. Numbers stay text here, while dates and
// hours are parsed at once. The vehicle name, the two colours and the thermometer names are not
// read, since the user cannot edit them in a field.
void TOPojazdyStrefyEDx::CzytajKontrolki()
{
    // While PokazKontrolki is filling the form, some widgets still show the previous rule; reading
    // them then would mix two rules in Kontrolki.
    if (m_pokazywanie)
        return;
    TKontrolkiStrefy &k = Logika.Kontrolki;
    // Zakazana is what remains when neither of the other two is checked, so it also covers the
    // case of no checked button.
    k.Rodzaj = rbObowiazkowa->isChecked() ? RodzajStrefy::Obowiazkowa
               : rbDowolna->isChecked()   ? RodzajStrefy::Dowolna
                                          : RodzajStrefy::Zakazana;
    k.PowiadomienieMobilne = cbPowiadMobil->isChecked();
    k.GenerowacAlarm = cbGenerowacAlarm->isChecked();
    k.AktywnaGdyBrakInnych = cbObowAktywGdyBrakInnychObow->isChecked();
    k.MaxCzasPrzebyw = eMaxCzasPrzebyw->text();
    k.MaxCzasBezruch = eMaxCzasBezruch->text();
    // A window with nothing filled in becomes four times -1, one for each field.
    for (size_t w = 0; w < 5; ++w)
        k.Okna[w] = {readDate(eOkna[w][0]), readDate(eOkna[w][1]), readTime(eOkna[w][2]),
                     readTime(eOkna[w][3])};
    for (size_t d = 0; d < 7; ++d)
        k.Dni[d] = cbDni[d]->isChecked();
    k.Opis = eOpis->text();
    k.AlarmWejsc = cbAlarmWejsc->isChecked();
    for (size_t i = 0; i < 12; ++i) {
        k.Aktywne[i] = cbAktywne[i]->isChecked();
        k.Nieaktywne[i] = cbNieaktywne[i]->isChecked();
    }
    for (int i = 0; i < 6; ++i) {
        // A cell without an item counts as empty text. Column 0 holds the names and is skipped.
        auto cell = [&](int c) {
            const QTableWidgetItem *it = eTempSet->item(i, c);
            return it ? it->text() : QString();
        };
        k.TempMin[size_t(i)] = cell(1);
        k.TempMax[size_t(i)] = cell(2);
    }
    // One flag carries the pair: rbTempLub is not read, as it is the opposite of rbTempI.
    k.TempI = rbTempI->isChecked();
    k.TylkoGdyJedzie = cbTylkoGdyJedzie->isChecked();
    k.CzasTemp = eCzasTemp->text();
    k.WilgMin = eWilgMin->text();
    k.WilgMax = eWilgMax->text();
    k.CzasWilg = eCzasWilg->text();
    k.ObrotyPonizej = eObrotyPonizej->text();
    k.CzasObrotowPonizej = eCzasObrotowPonizej->text();
    k.ObrotyPowyzej = eObrotyPowyzej->text();
    k.CzasObrotowPowyzej = eCzasObrotowPowyzej->text();
    k.Napiecie = eNapiecie->text();
    k.CzasNapiecia = eCzasNapiecia->text();
    k.Dystrybutor = eDystrybutor->text();
    k.ZanikGPRS = eZanikGPRS->text();
    for (size_t n = 0; n < 3; ++n) {
        // For an editable box currentText() is the text in its field, so a number typed by hand is
        // taken even if it is not on the list.
        k.SmsNumer[n] = eSMSNrTel[n]->currentText();
        k.SmsTekst[n] = eSMSTresc[n]->text();
        k.MailAdres[n] = eMailAdres[n]->currentText();
        k.MailTekst[n] = eMailTresc[n]->text();
    }
}

// Writes the whole state of Logika into the widgets and is the only way back from logic to screen.
// It replaces everything, so a caller that wants to keep typed input has to run CzytajKontrolki
// first.
void TOPojazdyStrefyEDx::PokazKontrolki()
{
    m_pokazywanie = true;
    const TKontrolkiStrefy &k = Logika.Kontrolki;
    ePojazd->setText(Logika.NazwaPojazdu);
    // The order of these calls does not matter. Qt ignores setChecked(false) on the checked button
    // of an exclusive group, and the button that receives true then unchecks it.
    rbZakazana->setChecked(k.Rodzaj == RodzajStrefy::Zakazana);
    rbObowiazkowa->setChecked(k.Rodzaj == RodzajStrefy::Obowiazkowa);
    rbDowolna->setChecked(k.Rodzaj == RodzajStrefy::Dowolna);
    cbPowiadMobil->setChecked(k.PowiadomienieMobilne);
    cbGenerowacAlarm->setChecked(k.GenerowacAlarm);
    cbObowAktywGdyBrakInnychObow->setChecked(k.AktywnaGdyBrakInnych);
    eMaxCzasPrzebyw->setText(k.MaxCzasPrzebyw);
    eMaxCzasBezruch->setText(k.MaxCzasBezruch);
    lMaxCzasPrzebyw->setText(Logika.EtykietaMaxCzasu);
    lMaxCzasJedn->setText(Logika.JednostkaMaxCzasu);
    // These widgets do not apply to special zones. The list must match the one in the constructor
    // that keeps their space, or the layout would shift.
    const bool plain = !Logika.WidokSpecjalnej;
    for (QWidget *w :
         std::initializer_list<QWidget *>{rbZakazana, rbObowiazkowa, rbDowolna, lMaxCzasBezruch,
                                          eMaxCzasBezruch, lBezruchJedn, Button12})
        w->setVisible(plain);
    for (size_t w = 0; w < 5; ++w) {
        eOkna[w][0]->setText(dateText(k.Okna[w].DataOd));
        eOkna[w][1]->setText(dateText(k.Okna[w].DataDo));
        eOkna[w][2]->setText(timeText(k.Okna[w].CzasOd));
        eOkna[w][3]->setText(timeText(k.Okna[w].CzasDo));
    }
    for (size_t d = 0; d < 7; ++d)
        cbDni[d]->setChecked(k.Dni[d]);
    eOpis->setText(k.Opis);
    // The description field previews itself in the colours chosen for it, the same two that the
    // swatches show.
    eOpis->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;}")
                                 .arg(toQColor(k.Tlo).name(), toQColor(k.Kolor).name()));
    setSwatch(ImTlo, k.Tlo);
    setSwatch(ImNap, k.Kolor);
    cbAlarmWejsc->setChecked(k.AlarmWejsc);
    for (size_t i = 0; i < 12; ++i) {
        cbAktywne[i]->setChecked(k.Aktywne[i]);
        cbNieaktywne[i]->setChecked(k.Nieaktywne[i]);
    }
    // The position is saved because clear() loses it, then fitted to the new list: index 5 with
    // three names becomes 2, and -1 from an empty list becomes 0. With no names nothing is
    // selected, as clamp needs an upper bound of at least 0.
    const int current = cbListaWejsc->currentIndex();
    cbListaWejsc->clear();
    cbListaWejsc->addItems(Logika.NazwyWejsc);
    if (cbListaWejsc->count() > 0)
        cbListaWejsc->setCurrentIndex(std::clamp(current, 0, cbListaWejsc->count() - 1));
    for (int i = 0; i < 6; ++i) {
        const QString cells[3]
                = {Logika.Termometry.value(i), k.TempMin[size_t(i)], k.TempMax[size_t(i)]};
        for (int c = 0; c < 3; ++c) {
            // Items are made once and reused later; setItem() hands them to the table, which
            // deletes them. Setting the text raises itemChanged, which the flag makes harmless
            // here.
            QTableWidgetItem *it = eTempSet->item(i, c);
            if (!it) {
                it = new QTableWidgetItem();
                eTempSet->setItem(i, c, it);
            }
            it->setText(cells[c]);
        }
    }
    rbTempI->setChecked(k.TempI);
    rbTempLub->setChecked(!k.TempI);
    cbTylkoGdyJedzie->setChecked(k.TylkoGdyJedzie);
    eCzasTemp->setText(k.CzasTemp);
    eWilgMin->setText(k.WilgMin);
    eWilgMax->setText(k.WilgMax);
    eCzasWilg->setText(k.CzasWilg);
    eObrotyPonizej->setText(k.ObrotyPonizej);
    eCzasObrotowPonizej->setText(k.CzasObrotowPonizej);
    eObrotyPowyzej->setText(k.ObrotyPowyzej);
    eCzasObrotowPowyzej->setText(k.CzasObrotowPowyzej);
    eNapiecie->setText(k.Napiecie);
    eCzasNapiecia->setText(k.CzasNapiecia);
    eDystrybutor->setText(k.Dystrybutor);
    eZanikGPRS->setText(k.ZanikGPRS);
    for (size_t n = 0; n < 3; ++n) {
        // The order counts: adding items to an emptied box selects the first one and puts it in
        // the field. setEditText() must come last, or a rule without a number would show the first
        // phone number on the list.
        eSMSNrTel[n]->clear();
        eSMSNrTel[n]->addItems(Logika.NumeryTelefonow);
        eSMSNrTel[n]->setEditText(k.SmsNumer[n]);
        eSMSTresc[n]->setText(k.SmsTekst[n]);
        eMailAdres[n]->clear();
        eMailAdres[n]->addItems(Logika.AdresyEmail);
        eMailAdres[n]->setEditText(k.MailAdres[n]);
        eMailTresc[n]->setText(k.MailTekst[n]);
    }
    // the SMS pages, the tab of "Zanik GPRS" before them stays hidden
    for (int n = 0; n < 3; ++n) {
        // Counted from the end, where three SMS and three mail pages lie: with 14 tabs, n = 0
        // gives 14 - 6 + 0 = 8, the page SMS1. A tab added after them would shift this sum.
        const int tab = PageControl1->count() - 6 + n;
        PageControl1->setTabVisible(tab, Logika.StronySMS);
        // The page is disabled as well as hidden, following the same flag.
        PageControl1->widget(tab)->setEnabled(Logika.StronySMS);
    }
    const bool vehicle = Logika.PrzyciskiPojazdu();
    for (QPushButton *b : {Button1, Button2, Button10, Button13, Button15, Button14, Button7})
        b->setEnabled(vehicle);
    QFont f = Button11->font();
    f.setBold(Logika.ListaSynchronizacjiPogrubiona);
    Button11->setFont(f);
    // At least one row is kept under the heading, so an empty list shows a blank white line.
    // Odswiez() follows because the texts and colours can change while the count stays the same.
    ModelEkranu->UstawLiczbeWierszy(std::max(1, int(Logika.Wiersze.size())));
    ModelEkranu->Odswiez();
    // Cleared only after the last widget is written; from here on changes count as the user's
    // again.
    m_pokazywanie = false;
}

// Gives the logic its two ways to ask for vehicles, then starts it and shows the result. The
// services are set first, so that they are already there for anything FormShow does.
void TOPojazdyStrefyEDx::FormShow(std::int32_t zezw)
{
    // Returns one vehicle id, or 0 when the chooser is absent or gives no positive id.
    Logika.Uslugi.wybierzPojazd = [this] {
        if (!OWyborPojazdow2)
            return std::int32_t(0);
        const std::int32_t id = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane,
                                                          [] { OWyborPojazdow2->exec(); });
        return id > 0 ? id : 0;
    };
    // Returns the ids chosen from the list, with bez passed to the chooser as the vehicle to leave
    // out. An empty result means that nothing was confirmed or the chooser is absent.
    Logika.Uslugi.wybierzPojazdy = [this](std::int32_t bez) {
        std::vector<std::int32_t> out;
        if (!OWyborPojazdow2)
            return out;
        OWyborPojazdow2->Dane.TrybWyboru = 'W';
        OWyborPojazdow2->Dane.PomijanyPojazd = bez;
        // The chooser is shared between callers, so an earlier choice is cleared before it opens;
        // its ids could otherwise come back as part of this one.
        OWyborPojazdow2->WyczyscWybor();
        OWyborPojazdow2->exec();
        if (OWyborPojazdow2->Dane.Wynik > 0)
            for (const TRekWybranyPojazd &p : OWyborPojazdow2->Dane.Wybrane)
                out.push_back(p.IdPojazdu);
        return out;
    };
    Logika.FormShow(zezw);
    PokazKontrolki();
}

void TOPojazdyStrefyEDx::showEvent(QShowEvent *event)
{
    // Spontaneous events, such as restoring a minimised window, must not start the logic again, as
    // that would replace unsaved input. The form is filled before the base class handles the
    // event; -1 is passed when the main object does not exist.
    if (!event->spontaneous())
        FormShow(oglowny ? oglowny->ZEZW.load() : -1);
    QDialog::showEvent(event);
}

void TOPojazdyStrefyEDx::closeEvent(QCloseEvent *event)
{
    // the window's own close button does not store an unapplied change
    Logika.FormClose();
    QDialog::closeEvent(event);
}

// Adds one area through the chooser window, whose mode and options are set on each call because
// the pointer is not a window created here.
void TOPojazdyStrefyEDx::dodajObszar()
{
    CzytajKontrolki();
    TOWyborObszarow *p = OWyborObszarow();
    p->Logika.Tryb = 'P';
    p->Logika.RodzajObszarow = 1;
    p->Logika.PokazWyboryWyjatkowe = true;
    // A result other than 0 counts even if the window was not accepted, and an accepted window
    // counts even with 0. DodajObszar can therefore receive 0 together with the three category
    // texts.
    if (p->Pokaz() == QDialog::Accepted || p->Logika.Wynik != 0)
        Logika.DodajObszar(p->Logika.Wynik, p->Logika.WynikNazwa,
                           std::array<QString, 3>{p->Logika.Kat1, p->Logika.Kat2, p->Logika.Kat3});
    PokazKontrolki();
}

// Opens the chooser with the areas the rule already has, so the user extends or reduces that set.
// The new set replaces the old one only when Wynik is above 0; otherwise the rule keeps its areas.
void TOPojazdyStrefyEDx::wieleObszarow()
{
    CzytajKontrolki();
    TOWyborObszarow *p = OWyborObszarow();
    p->Logika.RodzajObszarow = 1;
    p->Logika.PokazWyboryWyjatkowe = true;
    p->Logika.WyczyscWybrane();
    // Zeros in I_O are unused places and are left out: 12, 0, 7 is offered as 12, 7. The earlier
    // selection was cleared above, so these ids are the whole starting choice.
    for (std::int32_t id : Logika.Robocza.I_O)
        if (id != 0)
            p->Logika.Wybrane.push_back(id);
    p->Logika.Tryb = 'W';
    p->Pokaz();
    if (p->Logika.Wynik > 0)
        Logika.WieleObszarow(p->Logika.Wybrane);
    PokazKontrolki();
}

// Loads the corridors anew for each choice. The table has this window as parent but lives on the
// stack, so it is destroyed on return and detaches itself from the parent.
void TOPojazdyStrefyEDx::dodajKorytarz()
{
    CzytajKontrolki();
    TOBXML_Korytarze corridors(this);
    corridors.WczytajZProstokatami();
    const int i = corridors.WybierzZListy(true);
    // A negative index means no choice and has to be tested first, since Rekord(i) is only
    // meaningful for a real row. A record with XID 0 is not added either.
    if (i >= 0 && corridors.Rekord(i)->XID != 0)
        Logika.DodajStrefe(corridors.Rekord(i)->XID, 1, corridors.Rekord(i)->NAZWA, 0);
    PokazKontrolki();
}

// Offers the labels of the current zones and gives the outcome to the logic directly, so
// DodajInnymWybrane also has to handle the result of a cancelled choice.
void TOPojazdyStrefyEDx::dodajInnymWybrane()
{
    CzytajKontrolki();
    TOWyborCLBox chooser(this);
    chooser.Ustaw(Logika.EtykietyWierszy());
    Logika.DodajInnymWybrane(chooser.Wybierz());
    PokazKontrolki();
}

// Edits the categories of areas where the current rule does not apply. Only OK, seen as Wynik 1,
// writes them into the logic.
void TOPojazdyStrefyEDx::obszaryWykluczone()
{
    CzytajKontrolki();
    std::array<QStringList, 3> lists;
    {
        // The area table is needed only to collect the category names. The block frees it before
        // the dialog opens, so it is not held in memory while the user decides.
        TOBXML_Obszary areas;
        areas.WczytajZProstokatami();
        lists = TPojazdyStrefyEDxLogika::ListyKategorii(areas);
    }
    TOPojazdyStrefyEd_ObszaryWykluczone d(this);
    d.Ustaw(lists, Logika.Robocza.S_WOK);
    d.exec();
    if (d.Wynik == 1)
        Logika.UstawWykluczone(d.Kategorie());
    PokazKontrolki();
}

// A small dialog with three category lists. The caller fills it with Ustaw, runs exec(), and reads
// Kategorie() only when Wynik is 1.
TOPojazdyStrefyEd_ObszaryWykluczone::TOPojazdyStrefyEd_ObszaryWykluczone(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOPojazdyStrefyEd_ObszaryWykluczone"));
    setWindowTitle(QStringLiteral("Definicja obszarów w których strefa nie obowiązuje"));
    setModal(true);
    auto *body = new QVBoxLayout(this);
    auto *f = new QFormLayout();
    for (size_t n = 0; n < 3; ++n) {
        Kategoria[n] = new QComboBox(this);
        Kategoria[n]->setMinimumWidth(260);
        f->addRow(QStringLiteral("Kategoria%1: ").arg(n + 1), Kategoria[n]);
    }
    body->addLayout(f);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    body->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Set before accept(), because that call ends exec() and the caller looks at Wynik next.
        // Anuluj goes through reject() and leaves it at 0.
        Wynik = 1;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the three lists and selects the present values. It can be called again, as each box is
// cleared first.
void TOPojazdyStrefyEd_ObszaryWykluczone::Ustaw(const std::array<QStringList, 3> &listy,
                                                const std::array<QString, 3> &biezace)
{
    for (size_t n = 0; n < 3; ++n) {
        // a choice from the list only; the first, empty line is "no category"
        Kategoria[n]->clear();
        Kategoria[n]->addItem(QString());
        Kategoria[n]->addItems(listy[n]);
        const int at = biezace[n].isEmpty() ? -1 : Kategoria[n]->findText(biezace[n]);
        Kategoria[n]->setCurrentIndex(at > 0 ? at : 0);
    }
}

// The boxes are not editable, so each text is either a listed category or the empty line for none.
// The order is the same as in Ustaw.
std::array<QString, 3> TOPojazdyStrefyEd_ObszaryWykluczone::Kategorie() const
{
    return {Kategoria[0]->currentText(), Kategoria[1]->currentText(), Kategoria[2]->currentText()};
}

void TOPojazdyStrefyEd_ObszaryWykluczone::showEvent(QShowEvent *event)
{
    // Reset on each showing, so that closing by the title bar or reopening the same object cannot
    // report an earlier OK.
    Wynik = 0;
    QDialog::showEvent(event);
}
