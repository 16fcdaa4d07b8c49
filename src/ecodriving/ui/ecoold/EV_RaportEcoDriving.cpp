/*
 * Runs the eco-driving window: vehicles and a period are chosen, their events are queued into the
 * local cache, and report rows and grades computed from it fill two pivot tables. Control passes
 * from bWyznaczClick through the KolejkujZdarzenia callback to ComputeReport, which hands its
 * result to UstawWyniki. The tables, the options dialog and the templates share one calculator, so
 * changed options only rescore the grades already held. During a computation "Wyznacz" is
 * disabled, and Wolny() reads that state to turn away commands such as options, templates and
 * exports. Table layouts are read at construction and written on close and destruction.
 */
#include "ecodriving/ui/ecoold/EV_RaportEcoDriving.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/TColor.h"
#include "ecodriving/ecoold/EDRComputation.h"
#include "ecodriving/ui/ecoold/EV_EcoDriving_Opcje.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotLayout.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/SpecialDayRows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The one window handed out by oknoRaportuEcoDriving. The destructor sets it back to null, so the
// next request builds a new window instead of using a dead pointer.
TOEV_RaportEcoDriving *ORaportEcoDriving = nullptr;

using namespace velmo::pivot;

namespace {

const char *const kEdrNiepoprawnyZakres = "Niepoprawny zakres dat";
const char *const kEdrNieWybrano = "Nie wybrano pojazdu";
const char *const kEdrUwaga = "Uwaga";

// The whole part of a TDateTime is the day and the fraction the time, so floor gives the day's
// text whatever the hour: 45000.75 is written as day 45000.
QString edrDateText(TDateTime d)
{
    return QString::fromLatin1(Robocze::DataTekst2(std::floor(d)));
}

} // namespace

// The order of the steps matters: sources before the engines that read them, fields before the
// saved layouts laid over them, and both before the models and views. The replaceable functions at
// the end are the window's ways out to pickers, dialogs and the download queue; another caller may
// set its own.
TOEV_RaportEcoDriving::TOEV_RaportEcoDriving(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OEV_RaportEcoDriving"));
    setWindowTitle(QStringLiteral("Ecodriving"));
    resize(1180, 660);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    auto *polecenia = new QHBoxLayout;
    polecenia->setSpacing(4);
    root->addLayout(polecenia);

    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setMinimumWidth(200);
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    // A line edit has no clicked signal, so the mouse release is caught in eventFilter and passed
    // to ePojazdClick.
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    m_okres = new TPolaOkresu(this, gora);
    m_daty = PrzyciskDatOkresu(
            this, [this] { Kopiujprzedziadat1Click(); }, [this] { Wstawprzedziadat1Click(); });
    gora->addWidget(m_daty);
    gora->addStretch(1);
    // "Wyznacz" and "Przelicz" at the right edge
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    m_przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych na serwerze"));
    gora->addWidget(m_przelicz);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    m_wyznacz->setDefault(true);
    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_RaportEcoDriving::bWyznaczClick);
    gora->addWidget(m_wyznacz);

    // Makes a command button, named, with its tooltip and connected to a member function of this
    // window, and adds it to the second row. Some of the handlers return bool; a signal ignores
    // the result.
    auto przycisk = [this, polecenia](const char *nazwa, const char *tekst, const char *podpowiedz,
                                      auto akcja) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(QString::fromUtf8(podpowiedz));
        connect(b, &QPushButton::clicked, this, akcja);
        polecenia->addWidget(b);
        return b;
    };
    przycisk("ColumnsBtn", "Kolumny", "Wybierz wyświetlane kolumny",
             &TOEV_RaportEcoDriving::ColumnsBtnClick);
    przycisk("OptionsBitBtn", "Opcje", "Opcje", &TOEV_RaportEcoDriving::OptionsBitBtnClick);
    przycisk("LoadTemplateBitBtn", "Odczytaj szablon", "Odczytaj szablon opcji",
             &TOEV_RaportEcoDriving::LoadTemplateBitBtnClick);
    przycisk("SaveTemplateBitBtn", "Zapisz szablon", "Zapisz opcje jako szablon",
             &TOEV_RaportEcoDriving::SaveTemplateBitBtnClick);
    polecenia->addSpacing(12);
    przycisk("ExportXlsBitBtn", "Eksport do Excel", "Eksport do Excel (CSV)",
             &TOEV_RaportEcoDriving::ExportXlsBitBtnClick);
    przycisk("ExportPdfBitBtn", "Eksport do PDF", "Eksport do PDF",
             &TOEV_RaportEcoDriving::ExportPdfBitBtnClick);
    przycisk("PrintBitBtn", "Wydruk bezpośredni", "Wydruk bezpośredni",
             &TOEV_RaportEcoDriving::PrintBitBtnClick);
    polecenia->addStretch(1);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);

    // the event reader, the general report options (their counter source), the sources, the
    // settings folder and the period from the start of the week to today's end
    m_odczyt = std::make_unique<TOEV_Odczyt>();
    OpcjeROgol.Wczytaj();
    m_zrodloRaportu = std::make_unique<TEDR_DataSource>();
    m_zrodloPunktacji = std::make_unique<TEDRGrade_DataSource>();
    // m_tabele only borrows these pointers. The sources belong to the unique_ptr members and the
    // calculator to the window, and they must outlive the fields built from m_tabele.
    m_tabele.report = m_zrodloRaportu.get();
    m_tabele.points = m_zrodloPunktacji.get();
    m_tabele.calculator = &m_kalkulator;
    // The trailing slash is needed, because file names are later appended to m_folder directly.
    m_folder = Robocze::KatalogProgramu() + QStringLiteral("raporty/style_jazdy/");
    QDir().mkpath(m_folder);
    // The end of today usually lies ahead of the clock; bWyznaczClick cuts it back to the present
    // moment when a computation starts.
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()),
               std::floor(PomoceEV::Teraz()) + TPolaOkresu::kKoniecDnia);

    m_raport = std::make_unique<PivotEngine>();
    m_raport->setSource(m_zrodloRaportu.get());
    m_punktacja = std::make_unique<PivotEngine>();
    m_punktacja->setSource(m_zrodloPunktacji.get());

    // the score options read opcje.ini (or write it when missing)
    m_opcje = new TOEV_EcoDriving_Opcje(this);
    // absolutePath gives the folder without the trailing slash, which suits the dialog, as it puts
    // its own "/" before the file name. Folder and name are set before the calculator is attached,
    // so the settings path is complete by then.
    m_opcje->Folder = QDir(m_folder).absolutePath();
    m_opcje->FileName = QStringLiteral("opcje.ini");
    m_opcje->AttachCalculator(&m_kalkulator);

    EDRTabele::BuildReportFields(*m_raport, m_tabele);
    EDRTabele::BuildPointsFields(*m_punktacja, m_tabele);

    EDRTabele::ReadOrWriteScale(PlikSkali(), m_skala);
    // On a first run there is no layout file and the arrangement made by the field builders stays.
    if (QFileInfo::exists(PlikRaportu()))
        loadLayout(*m_raport, PlikRaportu());
    if (QFileInfo::exists(PlikPunktacji()))
        loadLayout(*m_punktacja, PlikPunktacji());
    // Done after the layouts are loaded, since a stored width may be too small for the caption in
    // the present font.
    poszerzPola(*m_raport);
    poszerzPola(*m_punktacja);

    m_modelRaportu = new PivotModel(*m_raport, this);
    m_modelPunktacji = new PivotModel(*m_punktacja, this);
    // "Wynik" in the colours of its class
    m_modelPunktacji->setCellStyle([this](const PivotModel::CellRef &c) {
        // Cells of the other data fields keep the default style.
        CellStyle s;
        if (c.dataField != EDRTabele::pWynik)
            return s;
        const CellValue v = m_punktacja->value(c.rowNode, c.columnNode, c.dataField);
        // The class is asked of the calculator each time the style is wanted, so changed
        // thresholds and colours need no new style function. A cell without a value is treated as
        // score 0 and takes that score's colours.
        const TRangeRecord r = m_kalkulator.RangeOfScore(v.value_or(0));
        s.background = velmo::toQColor(r.background);
        s.foreground = velmo::toQColor(r.text);
        return s;
    });
    m_siatkaRaportu = new PivotView(m_strony);
    m_siatkaRaportu->setObjectName(QStringLiteral("ReportPivotGrid"));
    m_siatkaRaportu->setModel(m_modelRaportu);
    m_strony->addTab(m_siatkaRaportu, QStringLiteral("Raport"));
    m_siatkaPunktacji = new PivotView(m_strony);
    m_siatkaPunktacji->setObjectName(QStringLiteral("PointsPivotGrid"));
    m_siatkaPunktacji->setModel(m_modelPunktacji);
    m_strony->addTab(m_siatkaPunktacji, QStringLiteral("Punktacja"));

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    m_doRaportu = m_menu->addAction(QStringLiteral("Przejdź do raportu eksploatacji"), this,
                                    &TOEV_RaportEcoDriving::GoToReportMitClick);
    m_doRaportu->setObjectName(QStringLiteral("GoToReportMit"));
    m_menu->addSeparator();
    m_autoraporty = m_menu->addAction(QStringLiteral("Dodaj do autoraportów"), this,
                                      &TOEV_RaportEcoDriving::AutoraportyMitClick);
    m_autoraporty->setObjectName(QStringLiteral("AutoraportyMit"));
    // the periodic reports have no way in from a report window in this program
    m_autoraporty->setEnabled(false);

    for (PivotView *v : {m_siatkaRaportu, m_siatkaPunktacji}) {
        PivotModel *m = v->model();
        connect(v, &PivotView::dataFieldCaptionDoubleClicked, this,
                [m](int field) { m->sortRowFieldsBy(field); });
        connect(v, &PivotView::contextMenuRequested, this,
                [this, v](const QModelIndex &cell, const QPoint &pos) { PokazMenu(v, cell, pos); });
    }

    // the points table sorts by its first shown data field from its group headers too
    m_siatkaPunktacji->viewport()->installEventFilter(this);

    // Builds a table's field chooser as a hidden tool window that ColumnsBtnClick shows. The
    // engine is captured by reference, which holds because the engines are created once and live
    // as long as the window. After each moved field the widths are checked again.
    auto wybor = [this](PivotModel *m, const char *nazwa, PivotEngine &e) {
        auto *w = new PivotFieldChooser(this);
        w->setWindowFlag(Qt::Tool);
        w->setObjectName(QString::fromLatin1(nazwa));
        w->setWindowTitle(QStringLiteral("Wybierz wyświetlane kolumny"));
        w->setModel(m);
        w->arrangeInThirds();
        w->hide();
        connect(w, &PivotFieldChooser::fieldMoved, this, [this, &e] { poszerzPola(e); });
        return w;
    };
    m_wyborRaportu = wybor(m_modelRaportu, "ReportPivotGridCustomization", *m_raport);
    m_wyborPunktacji = wybor(m_modelPunktacji, "PointsPivotGridCustomization", *m_punktacja);

    m_raport->setShowTotals(m_kalkulator.ShowColumnTotals());
    m_punktacja->setShowTotals(m_kalkulator.ShowColumnTotals());
    m_modelRaportu->rebuild();
    m_modelPunktacji->rebuild();

    // An empty list stands for "nothing chosen": ePojazdClick then keeps the present vehicles. The
    // same answer is given when there is no picker window.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    // Whoever replaces this function must see that poZakonczeniu is called in the end, since the
    // controls disabled by bWyznaczClick are enabled again only through ComputeReport.
    KolejkujZdarzenia = [](const QByteArray &sns, std::int32_t od, std::int32_t doKonca,
                           bool przelicz, std::function<void()> poZakonczeniu) {
        if (OEventyToLocalCache)
            OEventyToLocalCache->DodajZadanie(sns, od, doKonca, 0, 0, 0, przelicz,
                                              std::move(poZakonczeniu),
                                              QStringLiteral("EcoDriving"), 1);
        else if (poZakonczeniu)
            poZakonczeniu(); // no download queue: the cache as it is
    };
    // tryb is 0 for reading a template and 1 for saving one, as the two template buttons pass it.
    // An empty path means that the dialog was left without a choice.
    WybierzSzablon = [this](int tryb) {
        TOSzablonyOpcjiExt d(this);
        d.UstawRozszerzenie(QStringLiteral("ini"));
        d.UstawKatalog(QDir(m_folder).absolutePath());
        d.UstawKatalogPredefiniowanych(QStringLiteral("style_jazdy"));
        d.Tryb = tryb;
        d.exec();
        return d.Wynik == 1 ? d.PlikWybranegoSzablonu() : QString();
    };
    PokazOpcje = [](TOEV_EcoDriving_Opcje &d) {
        return d.exec() == QDialog::Accepted;
    };
    PokazPodglad = [](QPrintPreviewDialog &d) {
        d.exec();
    };
}

TOEV_RaportEcoDriving::~TOEV_RaportEcoDriving()
{
    // Saved first, while the engines still exist.
    ZapiszUklady();
    // The engines are members and are destroyed before the QWidget base deletes the child widgets.
    // Taking the models away from the views and choosers keeps them from reaching into engines
    // that are already gone.
    m_siatkaRaportu->setModel(nullptr);
    m_siatkaPunktacji->setModel(nullptr);
    m_wyborRaportu->setModel(nullptr);
    m_wyborPunktacji->setModel(nullptr);
    if (ORaportEcoDriving == this)
        ORaportEcoDriving = nullptr;
}

// Every data field at least as wide as its caption and a margin.
void TOEV_RaportEcoDriving::poszerzPola(PivotEngine &engine)
{
    const QFontMetrics fm(font());
    for (int i = 0; i < engine.fieldCount(); ++i) {
        PivotField &f = engine.field(i);
        // Widths only grow here: a caption of 84 pixels raises a width of 60 to 94, while a column
        // already 120 wide stays at 120.
        f.width = std::max(f.width, fm.horizontalAdvance(f.caption) + 10);
    }
}

// Both models are rebuilt, not just the visible one, so the other tab is up to date when the user
// switches to it.
void TOEV_RaportEcoDriving::odswiez()
{
    m_modelRaportu->rebuild();
    m_modelPunktacji->rebuild();
}

void TOEV_RaportEcoDriving::ZapiszUklady()
{
    // Without the folder nothing is written and no message is shown, as this also runs while the
    // window is being destroyed.
    if (!QFileInfo(m_folder).isDir())
        return;
    saveLayout(*m_raport, PlikRaportu());
    saveLayout(*m_punktacja, PlikPunktacji());
}

// Copies the settings into raporty/style_jazdy/ below the given folder. The present layouts are
// saved first so the copies match what is on the screen. Returns false when the target folder
// cannot be made or a copy fails.
bool TOEV_RaportEcoDriving::ExportSettings(const QString &folder)
{
    ZapiszUklady();
    QString cel = folder;
    if (!cel.endsWith(QLatin1Char('/')) && !cel.endsWith(QLatin1Char('\\')))
        cel += QLatin1Char('/');
    cel += QStringLiteral("raporty/style_jazdy/");
    if (!QDir().mkpath(cel))
        return false;
    bool dobrze = true;
    for (const QString &plik : {QStringLiteral("opcje.ini"), QStringLiteral("punktacja.ini"),
                                QStringLiteral("raport.ini")}) {
        // A file that does not exist yet is skipped and does not count as a failure.
        if (!QFileInfo::exists(m_folder + plik))
            continue;
        // An earlier copy is removed first so that it cannot stand in the way of the new one.
        QFile::remove(cel + plik);
        // The copy stands to the left of && on purpose: after one failure the remaining files are
        // still tried. With dobrze first, the short circuit would skip them.
        dobrze = Robocze::KopiujPlik(m_folder + plik, cel + plik) && dobrze;
    }
    return dobrze;
}

// --- vehicles and period

void TOEV_RaportEcoDriving::UstawPojazdy(const std::vector<TWybranyPojazd> &pojazdy)
{
    m_pojazdy = pojazdy;
    m_pojazd->setText(QStringLiteral("Ilość wybranych: ") + QString::number(pojazdy.size()));
    // The captions have room for one set of speed thresholds, so the first vehicle's are used for
    // the whole selection. An empty selection leaves the captions as they were.
    if (!pojazdy.empty())
        SetSpeedClassCaptions(pojazdy.front());
}

// Turns vehicle ids into the selection, keeping their order. Without the vehicle cache the
// thresholds keep the default values of TWybranyPojazd.
void TOEV_RaportEcoDriving::UstawPojazdyWgId(const std::vector<std::int32_t> &ids)
{
    std::vector<TWybranyPojazd> lista;
    for (const std::int32_t id : ids) {
        TWybranyPojazd p;
        p.Id = id;
        if (OCacheDanychB) {
            // the three thresholds lowest first: KSY7, then bytes 0 and 1 of KSY32
            std::int32_t ksy7 = 0, b0 = 0, b1 = 0;
            OCacheDanychB->PojazdKSY7KSY32(id, ksy7, b0, b1);
            p.Predkosci = {ksy7, b0, b1};
        }
        lista.push_back(p);
    }
    UstawPojazdy(lista);
}

void TOEV_RaportEcoDriving::ePojazdClick()
{
    // An event filter also sees mouse releases on a disabled widget, so this check is what keeps
    // the picker shut during a computation.
    if (!m_pojazd->isEnabled() || !WybierzPojazdy)
        return;
    std::vector<std::int32_t> obecne;
    for (const TWybranyPojazd &p : m_pojazdy)
        obecne.push_back(p.Id);
    const std::vector<std::int32_t> ids = WybierzPojazdy(obecne);
    // An empty answer is taken as a cancelled choice and the old selection stays.
    if (!ids.empty())
        UstawPojazdyWgId(ids);
}

void TOEV_RaportEcoDriving::SetSpeedClassCaptions(const TWybranyPojazd &pojazd)
{
    EDRTabele::SetSpeedClassCaptions(*m_raport, *m_punktacja, pojazd.Predkosci);
    // New captions may be longer, so the widths are adjusted before the tables are rebuilt.
    poszerzPola(*m_raport);
    poszerzPola(*m_punktacja);
    odswiez();
}

// Serial numbers of the chosen vehicles for the download queue. A vehicle whose number is 0 is
// left out, so the list can be shorter than the selection, and it is empty without the cache.
std::vector<std::int32_t> TOEV_RaportEcoDriving::numerySN() const
{
    std::vector<std::int32_t> sns;
    for (const TWybranyPojazd &p : m_pojazdy) {
        const std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(p.Id) : 0;
        if (sn != 0)
            sns.push_back(sn);
    }
    return sns;
}

void TOEV_RaportEcoDriving::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOEV_RaportEcoDriving::Od() const
{
    return m_okres->Od();
}

TDateTime TOEV_RaportEcoDriving::Do() const
{
    return m_okres->Do();
}

void TOEV_RaportEcoDriving::Kopiujprzedziadat1Click()
{
    if (!oglowny || !Wolny())
        return;
    oglowny->KopiujOkres({Od(), Do(), -1, QString()});
}

void TOEV_RaportEcoDriving::Wstawprzedziadat1Click()
{
    if (!oglowny || !Wolny())
        return;
    // The window's own period goes in and the same variable is read after the call. The fields
    // change only when the answer's okres flag is set.
    Toglowny::TOkresSchowka okres{Od(), Do(), -1, QString()};
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

// --- the computation

void TOEV_RaportEcoDriving::SetControlsEnabled(bool wlaczone)
{
    // m_wyznacz must stay in this list: its enabled state doubles as the busy flag that Wolny()
    // returns.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_pojazd, m_okres->OdD, m_okres->OdT, m_okres->DoD,
                                          m_okres->DoT, m_wyznacz, m_daty, m_przelicz})
        w->setEnabled(wlaczone);
}

bool TOEV_RaportEcoDriving::Wolny() const
{
    return m_wyznacz->isEnabled();
}

// Checks the input, locks the controls and queues the download. The computation itself starts
// later, from the callback, or at once when there is no queue.
void TOEV_RaportEcoDriving::bWyznaczClick()
{
    if (!Wolny())
        return;
    const TDateTime teraz = PomoceEV::Teraz();
    // An end in the future is cut to now before the range is checked. With now at 100.5, a period
    // from day 101 to 105 becomes 101 to 100.5, and since 100 is less than 101 the range is
    // refused.
    if (Do() > teraz)
        UstawOkres(Od(), teraz);
    // Whole days are compared, so a period that starts and ends on the same day is accepted.
    if (std::floor(Do()) < std::floor(Od())) {
        Robocze::KomunikatOkna(0, 0, QString::fromUtf8(kEdrNiepoprawnyZakres),
                               QString::fromUtf8(kEdrUwaga));
        return;
    }
    if (m_pojazdy.empty()) {
        Robocze::KomunikatOkna(0, 0, QString::fromUtf8(kEdrNieWybrano),
                               QString::fromUtf8(kEdrUwaga));
        return;
    }
    // From here the window counts as busy. Both settings are reversed by the clean-up object in
    // ComputeReport, so the refusals above must return before this point.
    SetControlsEnabled(false);
    Zakonczono = false;
    QByteArray sns;
    // Builds a comma-separated list without a leading comma: 12, 15 and 20 give "12,15,20".
    for (const std::int32_t sn : numerySN())
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(sn);
    const bool przelicz = m_przelicz->isChecked();
    // The forced recalculation holds for one run: the box is read, then cleared, and must be
    // ticked again for the next.
    m_przelicz->setChecked(false);
    // The window may be deleted while the download is still running. The QPointer turns null then
    // and the callback does nothing.
    QPointer<TOEV_RaportEcoDriving> ja(this);
    // The queue works in whole days and starts two days before the period: a start at 45010.3 asks
    // for events from 45008.
    KolejkujZdarzenia(sns, std::int32_t(std::floor(Od())) - 2, std::int32_t(std::floor(Do())),
                      przelicz, [ja] {
                          if (ja)
                              ja->ComputeReport();
                      });
}

// Computes from the events already in the cache and fills both tables. It expects the busy state
// set by bWyznaczClick and ends it on the way out.
void TOEV_RaportEcoDriving::ComputeReport()
{
    Robocze::KursorCzekaj();
    TOProgressBar *pasek = OProgressBar;
    // whatever the computation comes to: the cursor, the bar, the controls and the done flag
    struct Sprzatanie
    {
        TOEV_RaportEcoDriving *o;
        TOProgressBar *pasek;
        // Declared before the try block, the object is destroyed when the function ends, both
        // after a normal run and after a caught exception. Otherwise an error could leave the
        // controls locked and the wait cursor on.
        ~Sprzatanie()
        {
            Robocze::KursorDomyslny();
            if (pasek)
                pasek->Ukryj();
            o->SetControlsEnabled(true);
            o->Zakonczono = true;
        }
    } sprzatanie{this, pasek};
    try {
        std::vector<EDRComputation::TEDRVehicle> pojazdy;
        for (const TWybranyPojazd &p : m_pojazdy) {
            EDRComputation::TEDRVehicle v = EDRComputation::VehicleFromCache(OCacheDanychB, p.Id);
            // Vehicles without a serial number are left out, as in numerySN, so nothing is
            // computed for a vehicle whose events were not asked for.
            if (v.SN != 0)
                pojazdy.push_back(std::move(v));
        }
        EDRComputation::TEDRSettings s;
        s.from = Od();
        s.to = Do();
        s.counterSource = OpcjeROgol.ZrodloLicznika();
        s.specialDays = glowny::WczytajDniSpecjalne();
        s.calculator = &m_kalkulator;
        if (pasek) {
            pasek->UstawLiczbeEtapow(1);
            // The bar gets at least one step even when no vehicle is left.
            pasek->UstawLiczbeKrokow(std::max<int>(1, int(pojazdy.size())));
            pasek->UstawOpis(QStringLiteral("EcoDriving"));
            pasek->Pokaz();
        }
        // The index is read anew for each computation, so events that the queue has just added are
        // found.
        const EV_Odczyt::TIndeksCacheE indeks
                = EV_Odczyt::TIndeksCacheE::Wczytaj(m_odczyt->folder());
        EDRComputation::TEDRFleetParameters p;
        p.threads = Watki;
        int poprzednie = 0;
        // gotowe is the number finished so far and may jump by more than one. The loop makes up
        // the difference: going from 3 to 5 gives two steps.
        p.progress = [pasek, &poprzednie](int gotowe) {
            if (pasek)
                for (; poprzednie < gotowe; ++poprzednie)
                    pasek->Krok();
            // Lets the bar repaint during the work. User input is held back, so a click cannot
            // change the window in the middle of the computation.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        EDRComputation::TEDRResult wynik = EDRComputation::ComputeReport(pojazdy, indeks, s, {}, p);
        UstawWyniki(std::move(wynik.rows), std::move(wynik.grades));
    } catch (...) {
        // what could not be computed leaves the tables empty rather than half-filled
        UstawWyniki({}, {});
    }
}

// Takes over the rows and grades and shows them; two empty lists clear the tables. The scores are
// computed before the grades are moved into their source.
void TOEV_RaportEcoDriving::UstawWyniki(std::vector<TEDRRecord> wiersze,
                                        std::vector<TEDRGrade> oceny)
{
    for (TEDRGrade &g : oceny)
        m_kalkulator.ComputeScore(g);
    m_zrodloRaportu->SetRows(std::move(wiersze));
    m_zrodloPunktacji->SetRows(std::move(oceny));
    // The counts are cleared after the rows change and before the rebuild, so it does not start
    // from what was held for the previous rows.
    m_tabele.reportCounts->Clear();
    m_tabele.pointsCounts->Clear();
    odswiez();
}

// --- options and templates

void TOEV_RaportEcoDriving::ApplyOptions()
{
    // "Pokaż podsumowania kolumn": the total lines and the grand total of both tables
    m_raport->setShowTotals(m_kalkulator.ShowColumnTotals());
    m_punktacja->setShowTotals(m_kalkulator.ShowColumnTotals());
    EDRTabele::ApplyGradeColumns(*m_punktacja, m_kalkulator);
    // Only the scores are worked out again, in place, from the grades already in the source; the
    // events are not read. This has to come before the rebuild, which takes its values from there.
    for (TEDRGrade &g : m_zrodloPunktacji->Rows())
        m_kalkulator.ComputeScore(g);
    odswiez();
}

// Brings the tables and the dialog into line with a calculator that has just been loaded from a
// template. An empty layout file name means that the table keeps its present layout.
void TOEV_RaportEcoDriving::ApplyTemplate()
{
    if (!m_kalkulator.ReportTableFile().isEmpty())
        loadLayout(*m_raport, m_kalkulator.ReportTableFile());
    if (!m_kalkulator.PointsTableFile().isEmpty())
        loadLayout(*m_punktacja, m_kalkulator.PointsTableFile());
    m_raport->setShowTotals(m_kalkulator.ShowColumnTotals());
    m_punktacja->setShowTotals(m_kalkulator.ShowColumnTotals());
    EDRTabele::ApplyGradeColumns(*m_punktacja, m_kalkulator);
    for (TEDRGrade &g : m_zrodloPunktacji->Rows())
        m_kalkulator.ComputeScore(g);
    // The calculator changed without the dialog, so its controls are filled again; otherwise they
    // would still show the former values.
    m_opcje->FillControls();
    poszerzPola(*m_raport);
    poszerzPola(*m_punktacja);
    odswiez();
}

void TOEV_RaportEcoDriving::OptionsBitBtnClick()
{
    if (!Wolny() || !PokazOpcje)
        return;
    // Cancelling the dialog leaves the tables untouched.
    if (PokazOpcje(*m_opcje))
        ApplyOptions();
}

void TOEV_RaportEcoDriving::LoadTemplateBitBtnClick()
{
    if (!Wolny() || !WybierzSzablon)
        return;
    const QString plik = WybierzSzablon(0);
    if (plik.isEmpty())
        return;
    m_kalkulator.LoadFromFile(plik);
    ApplyTemplate();
    // The template's values become the current settings in opcje.ini. This comes last, when the
    // calculator and the dialog's controls agree.
    m_opcje->SaveSettings();
}

void TOEV_RaportEcoDriving::SaveTemplateBitBtnClick()
{
    if (!Wolny() || !WybierzSzablon)
        return;
    const QString plik = WybierzSzablon(1);
    if (plik.isEmpty())
        return;
    // The order counts: the layout file names are asked of the calculator only after it has been
    // saved. The first failure stops the chain, so the later files are not written.
    const bool dobrze = m_kalkulator.SaveToFile(plik)
                        && saveLayout(*m_raport, m_kalkulator.ReportTableFile())
                        && saveLayout(*m_punktacja, m_kalkulator.PointsTableFile());
    if (!dobrze)
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać szablonu: ") + plik,
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
}

// Works as a switch for the chooser of the visible table: a second click hides it. The other
// table's chooser is hidden in either case, so two are not open at once.
void TOEV_RaportEcoDriving::ColumnsBtnClick()
{
    if (!Wolny())
        return;
    PivotFieldChooser *w = PunktacjaAktywna() ? m_wyborPunktacji : m_wyborRaportu;
    PivotFieldChooser *inny = w == m_wyborRaportu ? m_wyborPunktacji : m_wyborRaportu;
    inny->hide();
    if (w->isVisible()) {
        w->hide();
        return;
    }
    // at the right edge of the work area, 500 pixels wide, from the window's top down
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect obszar = ekran->availableGeometry();
        // At least 200 pixels are left below the top edge. In a work area from 0 to 1039 a window
        // at 950 gives a top of 839.
        const int gora = std::clamp(frameGeometry().top(), obszar.top(), obszar.bottom() - 200);
        // QRect's right and bottom are the last pixels inside, hence the + 1: with a right edge of
        // 1919 the chooser starts at 1420 and covers 500 pixels up to 1919.
        w->setGeometry(obszar.right() - 500 + 1, gora, 500, obszar.bottom() - gora + 1);
    }
    w->show();
    w->raise();
}

// --- the tables

bool TOEV_RaportEcoDriving::PunktacjaAktywna() const
{
    // "Punktacja" is added to the tabs second, so its index is 1. A change in the order of the
    // tabs must be followed here.
    return m_strony->currentIndex() == 1;
}

PivotEngine &TOEV_RaportEcoDriving::ActiveTable()
{
    return PunktacjaAktywna() ? *m_punktacja : *m_raport;
}

PivotView *TOEV_RaportEcoDriving::aktywnaSiatka() const
{
    return PunktacjaAktywna() ? m_siatkaPunktacji : m_siatkaRaportu;
}

void TOEV_RaportEcoDriving::PokazMenu(PivotView *tabela, const QModelIndex &cell,
                                      const QPoint &globalPos)
{
    // never over the headers: the captions, the column groups and the row groups
    const QPoint p = tabela->viewport()->mapFromGlobal(globalPos);
    // Adds up the row header columns to find where the data begin. With a header width of 160 and
    // three levels of 20 pixels, a point outside the cells opens no menu when x is below 160 or y
    // below 60.
    int naglowki = 0;
    for (int c = 0; c < tabela->rowHeaderColumns(); ++c)
        naglowki += tabela->rowHeaderWidth(c);
    if (!cell.isValid()
        && (p.y() < tabela->headerLevels() * tabela->lineHeight() || p.x() < naglowki))
        return;
    // On the empty area beside the cells the menu still opens, but there is no vehicle to go to.
    m_doRaportu->setEnabled(cell.isValid());
    m_menu->popup(globalPos);
}

// Opens the operation report for the vehicle behind the current cell, with this window's period.
// Each step that finds nothing ends the command without a message.
void TOEV_RaportEcoDriving::GoToReportMitClick()
{
    if (m_zrodloRaportu->rowCount() == 0)
        return;
    PivotView *siatka = aktywnaSiatka();
    const QModelIndex i = siatka->currentIndex();
    PivotEngine &e = ActiveTable();
    if (!i.isValid() || !e.isBuilt())
        return;
    const PivotModel::CellRef c = siatka->model()->cellAt(i);
    const std::vector<int> rekordy = e.records(c.rowNode, c.columnNode);
    if (rekordy.empty())
        return;
    // A cell may gather many records, for example in a total line; the first one decides which
    // vehicle is opened.
    const int r = rekordy.front();
    const bool punkty = PunktacjaAktywna();
    // The record number is checked against the source of the same table, so a number beyond its
    // rows is not used.
    if (r >= (punkty ? m_zrodloPunktacji->rowCount() : m_zrodloRaportu->rowCount()))
        return;
    const std::int32_t sn = punkty ? m_zrodloPunktacji->SN(r) : m_zrodloRaportu->SN(r);
    if (!OCacheDanychB)
        return;
    const std::int32_t id = OCacheDanychB->IdPojazduZSN(sn);
    auto *okno = qobject_cast<TOEV_RaportOgolny *>(
            velmo::createCommandWindow(QStringLiteral("TOEV_RaportOgolny"), this));
    if (!okno)
        return;
    okno->UstawOkres(Od(), Do());
    okno->UstawPojazd(id);
    okno->ePojazd()->setText(OCacheDanychB->NazwaPojazdu(id).left(40));
    // A long name is shown from its beginning rather than from its end.
    okno->ePojazd()->setCursorPosition(0);
    // When this function is not active the report window is neither shown nor computed.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    okno->show();
    okno->raise();
    okno->bWyznaczClick();
    okno->OdswiezWidoki();
}

void TOEV_RaportEcoDriving::AutoraportyMitClick()
{
    QList<std::int32_t> sns;
    for (const std::int32_t sn : numerySN())
        sns.append(sn);
    glowny::NowyAutoraportZRaportu(QStringLiteral("EcoDriving"), sns);
}

// --- outputs

QStringList TOEV_RaportEcoDriving::TytulyWydruku() const
{
    return EDRTabele::PrintTitles(PunktacjaAktywna(), Od(), Do());
}

// Writes the visible table as a workbook. The engine is built first if needed, because the sheet
// is made from its finished tree.
bool TOEV_RaportEcoDriving::ZapiszXlsx(const QString &plik, QString *blad)
{
    PivotEngine &e = ActiveTable();
    if (!e.isBuilt())
        e.build();
    velmo::GridSheet arkusz = pivotSheet(expandedPivot(e, false), e);
    // the header block above the table: "Raport" | "Eco driving", then "Okres" with the first
    // and the last day two columns to its right, one under the other, and an empty row
    constexpr int kBlok = 4;
    // The table's own header moves down by four rows to make room: a cell over rows 0 to 1 goes to
    // 4 to 5, and two header rows become six. The block's cells are added after this loop, or they
    // would be moved as well.
    for (velmo::GridSheet::HeaderCell &h : arkusz.header) {
        h.row += kBlok;
        h.lastRow += kBlok;
    }
    arkusz.headerRows += kBlok;
    auto komorka = [&arkusz](int wiersz, int kolumna, const QString &tekst) {
        // The same row and column are given as first and last, which makes the header cell cover a
        // single field.
        arkusz.header.push_back({tekst, wiersz, kolumna, wiersz, kolumna});
    };
    komorka(0, 0, QStringLiteral("Raport"));
    komorka(0, 1, QStringLiteral("Eco driving"));
    komorka(1, 0, QStringLiteral("Okres"));
    komorka(1, 2, edrDateText(Od()));
    komorka(2, 2, edrDateText(Do()));
    return velmo::writeXlsx(arkusz, plik, blad);
}

// Returns true only when the file was written. A busy window, a cancelled file choice and a failed
// write all give false, and only the last shows a message.
bool TOEV_RaportEcoDriving::ExportXlsBitBtnClick()
{
    if (!Wolny())
        return false;
    // an XLSX workbook: its content under an ".xls" name makes spreadsheet programs refuse it
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                                    QStringLiteral("Pliki xlsx (*.xlsx)"),
                                                    QStringLiteral("xlsx"));
    if (plik.isEmpty())
        return false;
    QString blad;
    if (!ZapiszXlsx(plik, &blad)) {
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                               "nazwie nie jest używany przez inną aplikację"),
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
        return false;
    }
    velmo::ui().openDocument(plik);
    return true;
}


bool TOEV_RaportEcoDriving::ExportPdfBitBtnClick()
{
    if (!Wolny())
        return false;
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                    QStringLiteral("Pliki pdf (*.pdf)"),
                                                    QStringLiteral("pdf"));
    if (plik.isEmpty())
        return false;
    TOQarn_WydrukExportPDF w;
    w.UstawSiatkePrzestawna(aktywnaSiatka(), TytulyWydruku());
    if (!w.EksportujPDF(plik))
        return false;
    velmo::ui().openDocument(plik);
    return true;
}

// The caller takes over the dialog; PrintBitBtnClick holds it in a unique_ptr.
QPrintPreviewDialog *TOEV_RaportEcoDriving::UtworzPodglad(QWidget *parent)
{
    return TOQarn_WydrukExportPDF::PodgladSiatkiPrzestawnej(aktywnaSiatka(), TytulyWydruku(),
                                                            parent);
}

bool TOEV_RaportEcoDriving::PrintBitBtnClick()
{
    if (!Wolny())
        return false;
    // Deletes the preview at the end of the command instead of leaving it with the window. A
    // QObject deleted early removes itself from its parent, so it is not deleted twice.
    std::unique_ptr<QPrintPreviewDialog> d(UtworzPodglad(this));
    if (!d)
        return false;
    if (PokazPodglad)
        PokazPodglad(*d);
    return true;
}

// --- the window's life

bool TOEV_RaportEcoDriving::SortujPunktacjeWgNaglowka(const QPoint &viewportPos)
{
    // Header sizes are worked out as in PokazMenu. With row headers 160 wide and three levels of
    // 20 pixels, a row group lies at x below 160 and y from 60 down.
    PivotView *v = m_siatkaPunktacji;
    int naglowki = 0;
    for (int c = 0; c < v->rowHeaderColumns(); ++c)
        naglowki += v->rowHeaderWidth(c);
    const int wysokosc = v->headerLevels() * v->lineHeight();
    // a row group below the header, or a column group above the data fields' captions
    const bool wiersz = viewportPos.x() < naglowki && viewportPos.y() >= wysokosc;
    // The lowest header line is left out because it holds the data captions, which have their own
    // double-click signal. With three levels of 20 pixels the column groups end at y = 40.
    const bool kolumna = !m_punktacja->columnFields().empty() && viewportPos.x() >= naglowki
                         && viewportPos.y() < wysokosc - v->lineHeight();
    const std::vector<int> dane = m_punktacja->areaFields(Area::Data);
    // without a data field there is nothing to sort by
    if (!(wiersz || kolumna) || dane.empty())
        return false;
    m_modelPunktacji->sortRowFieldsBy(dane.front());
    return true;
}

bool TOEV_RaportEcoDriving::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        // The release is consumed here, while a double click on the points table is passed on
        // below so that the view can still react to it.
        ePojazdClick();
        return true;
    }
    if (watched == m_siatkaPunktacji->viewport() && event->type() == QEvent::MouseButtonDblClick)
        SortujPunktacjeWgNaglowka(static_cast<QMouseEvent *>(event)->pos());
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportEcoDriving::closeEvent(QCloseEvent *event)
{
    // The choosers are windows of their own, so closing this one has to hide them too. Layouts are
    // saved now because the window object may live on long after it is closed.
    ZapiszUklady();
    m_wyborRaportu->hide();
    m_wyborPunktacji->hide();
    QWidget::closeEvent(event);
}

void TOEV_RaportEcoDriving::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. The window then keeps its place and its entry on the window bar.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_RaportEcoDriving::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The counterpart of showEvent: minimising keeps the entry on the window bar, while hiding by
    // the program removes it.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

// Gives the existing window or creates it. The owner counts only at creation; later calls get the
// same window whatever they pass. Showing it is left to the caller.
TOEV_RaportEcoDriving *oknoRaportuEcoDriving(QWidget *owner)
{
    if (!ORaportEcoDriving)
        ORaportEcoDriving = new TOEV_RaportEcoDriving(owner);
    return ORaportEcoDriving;
}
