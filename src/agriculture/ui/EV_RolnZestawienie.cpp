/*
 * Builds and runs the window that splits the stays of the chosen vehicles in fields into rows and
 * shows them in a pivot with coverage areas and fuel costs. "Wyznacz" locks the panel and queues a
 * download, whose completion starts the calculation: events become stays, stays are split by
 * implement periods, and the sorted rows go to the server for coverage before prices are applied.
 * The stays belong to the vehicle records, m_wiersze only points at them, and the pivot source
 * receives rows made from them. Vehicle picking, fields, coverage, invoices, prices and dialogs
 * are reached through replaceable function members that the constructor fills in. The panel's
 * enabled state serves as the lock, while m_biegnie separately refuses a second calculation during
 * a run.
 */
#include "agriculture/ui/EV_RolnZestawienie.h"

#include "agriculture/BXML_CenaPaliwaRolnicze.h"
#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOkno.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "agriculture/ui/Roln_BazaKomponentow.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotLayout.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/TabeleWspolne.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QScopeGuard>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

using namespace velmo::pivot;
namespace Z = Qarn_EV_RolnZestawienie;

namespace {

// The window's last position, shared by successive instances for as long as the program runs.
// closeEvent writes it and showEvent applies it.
Qarn_Funkcje::TPolozenieOkna gRzPolozenie;

const QString kRzCaption = QStringLiteral("Pola i maszyny - zestawienie");

} // namespace

// --- the alert ---------------------------------------------------------------------------------

TAlertPominietych::TAlertPominietych(const QString &podpis, const QString &tekst, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AlertPominietych"));
    // The alert owns itself: it is created without a kept pointer, so closing has to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE4, 0xEE, 0xFB));
    pal.setColor(QPalette::WindowText, QColor(0x15, 0x42, 0x8B));
    setPalette(pal);
    setStyleSheet(QStringLiteral("TAlertPominietych { border: 1px solid #7DA2CE; }"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 10, 12, 10);
    Podpis = new QLabel(podpis, this);
    QFont f = Podpis->font();
    f.setBold(true);
    Podpis->setFont(f);
    Tekst = new QLabel(tekst, this);
    // Vehicle names go into this text, and plain format shows characters such as < or & as they
    // are instead of reading them as markup.
    Tekst->setTextFormat(Qt::PlainText);
    lay->addWidget(Podpis);
    lay->addWidget(Tekst);
    // The size must be settled before the move below, which computes the corner from width() and
    // height().
    adjustSize();
    const QScreen *s = QGuiApplication::primaryScreen();
    if (s) {
        const QRect r = s->availableGeometry();
        // Bottom right corner, 8 pixels in. With an available area of 1920 x 1040 at the origin
        // and an alert of 300 x 80, right() is 1919 and bottom() is 1039, which gives the position
        // 1611, 951.
        move(r.right() - width() - 8, r.bottom() - height() - 8);
    }
    // Closes after 8 seconds. The alert is the timer's context object, so a click that has already
    // deleted it also drops the pending call.
    QTimer::singleShot(8000, this, &QWidget::close);
}

void TAlertPominietych::mousePressEvent(QMouseEvent *event)
{
    // WA_DeleteOnClose deletes through the event loop, not inside close(), so the base handler on
    // the next line still has a live object.
    close();
    QWidget::mousePressEvent(event);
}

// --- the window --------------------------------------------------------------------------------

TOQarn_EV_RolnZestawienie::TOQarn_EV_RolnZestawienie(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_odczyt(std::make_unique<TOEV_Odczyt>())
    , m_przyrzady(std::make_unique<TOQarn_BXML_KompRolnicze>())
    , m_zrodlo(std::make_unique<TMaszynyRoln_DataSource>())
    , m_silnik(std::make_unique<PivotEngine>())
{
    setObjectName(QStringLiteral("TOQarn_EV_RolnZestawienie"));
    setWindowTitle(kRzCaption);
    resize(1180, 640);

    // Has to be set before m_folder, which is derived from it in the next statement.
    Qarn_cxDM::FolderProgramu = velmo::programFolder();
    // The path ends with a slash, and FolderLogu(), PlikUkladu() and the cfg path append their
    // names straight to it.
    m_folder = QDir(Qarn_cxDM::FolderProgramu)
                       .filePath(QStringLiteral("raporty/Roln_OknoZestawienia")) + u'/';
    const QString cfg = m_folder + QStringLiteral("cfg");
    // mkpath also succeeds for a folder that already exists, so the message means a real failure.
    // The window is still built after it.
    if (!QDir().mkpath(cfg))
        Robocze::Komunikat(QStringLiteral("Nie można utworzyć katalogu: ") + cfg,
                           QStringLiteral("Uwaga"));
    QDir().mkpath(FolderLogu());

    // the panel spans the client area: its first row is laid out, "Wyznacz" and the check boxes
    // are placed by the resize rule
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 6);
    lay->setSpacing(4);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel1"));
    auto *pl = new QHBoxLayout(Panel);
    // Kept because FormResize() changes this layout's margins to leave room for the button and the
    // check boxes, which the layout does not manage.
    m_wierszPanelu = pl;
    pl->setContentsMargins(6, 6, 6, 0);
    pl->setSpacing(4);
    ePojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), Panel);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setMinimumWidth(200);
    {
        QFont f = ePojazd->font();
        f.setBold(true);
        ePojazd->setFont(f);
    }
    // The edit has no click signal, so eventFilter() turns a mouse release on it into
    // ePojazdClick().
    ePojazd->installEventFilter(this);
    pl->addWidget(ePojazd);
    m_okres = new TPolaOkresu(Panel, pl);
    cxbbKopiujWstawDaty = PrzyciskDatOkresu(
            Panel, [this] { KopiujPrzedzialClick(); }, [this] { WstawPrzedzialClick(); });
    cxbbKopiujWstawDaty->setObjectName(QStringLiteral("cxbbKopiujWstawDaty"));
    cxbbKopiujWstawDaty->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    pl->addWidget(cxbbKopiujWstawDaty);
    // Makes a button, names it and appends it to the given row. Texts are decoded as UTF-8 because
    // they hold Polish letters, names as Latin-1, and a null hint leaves the button without a
    // tooltip.
    auto przycisk = [this](QWidget *owner, QHBoxLayout *l, const char *nazwa, const char *tekst,
                           const char *podpowiedz) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), owner);
        b->setObjectName(QString::fromLatin1(nazwa));
        if (podpowiedz)
            b->setToolTip(QString::fromUtf8(podpowiedz));
        l->addWidget(b);
        return b;
    };
    btnEdytorKomponentow = przycisk(Panel, pl, "btnEdytorKomponentow", "Edytor komponentów",
                                    nullptr);
    OpcjeBtn = przycisk(Panel, pl, "OpcjeBtn", "Opcje", "Opcje");
    pl->addStretch(1);
    // The three boxes and "Wyznacz" are children of the panel but are not added to its layout.
    // Without FormResize() they would all lie at the panel's origin.
    cbIgnorujBraki = new QCheckBox(QStringLiteral("Ignoruj braki"), Panel);
    cbIgnorujBraki->setObjectName(QStringLiteral("cbIgnorujBraki"));
    cbIgnorujBraki->setToolTip(
            QStringLiteral("Próbuje wyznaczyć przybliżony raport na podstawie niepełnych danych"));
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), Panel);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    cbPrzelicz->setToolTip(
            QStringLiteral("Wymusza przeliczenie wszystkich metadanych w podanym okresie"));
    cbPominCache = new QCheckBox(QStringLiteral("Z serwera"), Panel);
    cbPominCache->setObjectName(QStringLiteral("cbPominCache"));
    cbPominCache->setToolTip(
            QStringLiteral("Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera"));
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), Panel);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    lay->addWidget(Panel);
    auto *tresc = new QVBoxLayout;
    tresc->setContentsMargins(6, 0, 6, 0);
    tresc->setSpacing(4);
    lay->addLayout(tresc, 1);

    auto *wyjscia = new QWidget(this);
    auto *wl = new QHBoxLayout(wyjscia);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->setSpacing(4);
    WybierzWyswKolumnyBtn = przycisk(wyjscia, wl, "WybierzWyswKolumnyBtn", "Kolumny",
                                     "Wybierz wyświetlane kolumny");
    OdczytajOpcSzablonBtn = przycisk(wyjscia, wl, "OdczytajOpcSzablonBtn", "Odczytaj szablon",
                                     "Odczytaj szablon opcji");
    ZapiszOpcSzablonBtn = przycisk(wyjscia, wl, "ZapiszOpcSzablonBtn", "Zapisz szablon",
                                   "Zapisz opcje jako szablon");
    wl->addSpacing(12);
    EksportExcelBtn = przycisk(wyjscia, wl, "EksportExcelBtn", "Eksport do Excel",
                               "Eksport do Excel (CSV)");
    ExportPDFBtn = przycisk(wyjscia, wl, "ExportPDFBtn", "Eksport do PDF", "Eksport do PDF");
    WydrukBezpBtn = przycisk(wyjscia, wl, "WydrukBezpBtn", "Wydruk bezpośredni",
                             "Wydruk bezpośredni");
    wl->addStretch(1);
    tresc->addWidget(wyjscia);

    // the pivot over the window's rows
    m_silnik->setSource(m_zrodlo.get());
    // Receives the address of m_wyswietlanie and not a copy. UstawFormaty() later changes the
    // flags in that same object, which therefore has to stay in place for the window's lifetime.
    Qarn_EV_RolnZestawieniePivot::UtworzPola(*m_silnik, &m_wyswietlanie);
    m_model = new PivotModel(*m_silnik, this);
    m_siatka = new PivotView(this);
    m_siatka->setObjectName(QStringLiteral("cxMaszynyRolnicze"));
    m_siatka->setModel(m_model);
    // the current cell in the farm windows' selection style
    m_siatka->setCellStyle([this](const PivotModel::CellRef &c) {
        CellStyle s;
        const QModelIndex cur = m_siatka->currentIndex();
        if (!cur.isValid())
            return s;
        const PivotModel::CellRef k = m_model->cellAt(cur);
        // All three coordinates have to match. Comparing only the lines would mark the
        // neighbouring data fields of the same row and column as well.
        if (k.rowLine != c.rowLine || k.columnLine != c.columnLine || k.dataField != c.dataField)
            return s;
        const TStylRolniczy st
                = Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowSelected", m_siatka->font());
        // Background and text colour are chosen by the same condition, so the style's own text
        // colour is not combined with the fallback blue: a style without a background gives white
        // on blue.
        s.background = st.tlo.value_or(QColor(0x31, 0x6A, 0xC5));
        s.foreground = st.tlo ? st.tekst : QColor(Qt::white);
        s.bold = st.czcionka.bold();
        return s;
    });
    // The whole viewport is repainted, because the cell that was current before has to lose the
    // highlight as well as the new one gaining it.
    connect(m_siatka, &PivotView::currentChanged, m_siatka->viewport(),
            qOverload<>(&QWidget::update));
    tresc->addWidget(m_siatka, 1);
    m_model->rebuild();

    m_wyborPol = new PivotFieldChooser(this);
    m_wyborPol->setWindowFlag(Qt::Tool);
    m_wyborPol->setObjectName(QStringLiteral("cxMaszynyRolniczeCustomization"));
    m_wyborPol->setWindowTitle(QStringLiteral("Wybierz wyświetlane kolumny"));
    m_wyborPol->setModel(m_model);
    m_wyborPol->arrangeInThirds();
    m_wyborPol->hide();

    m_opcje = new TOQarn_EV_RolnZestawienie_Opcje(this);
    m_opcje->UstawPliki(cfg + u'/' + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlik),
                        cfg + u'/'
                                + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlikObszarow));
    // The options must be read before UstawFormaty(), which takes the unit and separator switches
    // from the loaded record.
    m_opcje->Wczytaj();
    UstawFormaty();

    connect(bWyznacz, &QPushButton::clicked, this, &TOQarn_EV_RolnZestawienie::bWyznaczClick);
    connect(OpcjeBtn, &QPushButton::clicked, this, &TOQarn_EV_RolnZestawienie::OpcjeBtnClick);
    connect(btnEdytorKomponentow, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::btnEdytorKomponentowClick);
    connect(WybierzWyswKolumnyBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::WybierzWyswKolumnyBtnClick);
    connect(OdczytajOpcSzablonBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::OdczytajOpcSzablonBtnClick);
    connect(ZapiszOpcSzablonBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::ZapiszOpcSzablonBtnClick);
    connect(EksportExcelBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::EksportExcelBtnClick);
    connect(ExportPDFBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::ExportPDFBtnClick);
    connect(WydrukBezpBtn, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie::WydrukBezpBtnClick);
    // a double click on the caption docks the window, the next puts it back where it was
    new Qarn_Funkcje::TDokowanieZBelki(this, true);
    // The callback lets UstawStyle() run again from the style module, so that method has to stay
    // repeatable at any time after construction.
    TOQarn_cxDM::PrzylaczOkno(this, [this] { UstawStyle(); });

    // the program's services by default
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne)
            -> std::optional<std::vector<std::int32_t>> {
        if (!OQarn_WyborPojazdow2)
            return std::nullopt;
        velmo::FarmVehiclePicker &d = OQarn_WyborPojazdow2->Dane;
        d.TrybWyboru = 'W';
        d.PomijanyPojazd = 0;
        // The picker is a shared object that keeps its list between uses. It is emptied and
        // refilled with this window's vehicles, so a choice made elsewhere does not leak in.
        d.WyczyscWybrane();
        for (std::int32_t id : obecne)
            d.Wybrane.push_back({id, 88});
        OQarn_WyborPojazdow2->exec();
        // No value means the dialog was left without a choice and the present vehicles stay. A
        // returned empty list is different: ePojazdClick() passes it on and the selection becomes
        // empty.
        if (d.Wynik == 0)
            return std::nullopt;
        std::vector<std::int32_t> ids;
        for (const auto &w : d.Wybrane)
            ids.push_back(w.IdPojazdu);
        return ids;
    };
    ZlecPobranie = [this](const EV_RaportOgolny::TZadanie &z, const std::function<void()> &po) {
        EV_RaportOgolny::ZlecPobranie(z, this, po);
    };
    WczytajPola = [] {
        std::map<std::int32_t, TPoleZestawienia> pola;
        TOBXML_Obszary obszary;
        // A failed load gives an empty map, which the run treats as a database without fields and
        // reports as such.
        if (!obszary.WczytajZProstokatami())
            return pola;
        TRekListaPol lista;
        obszary.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
        // Entries without an area record or with an empty key are left out. Stays are later
        // matched to fields by the area's ID, the key of this map.
        for (const auto &p : lista.Pola)
            if (p && p->Obszar && !p->Klucz.isEmpty())
                pola[p->Obszar->ID] = {p->Obszar->NZ, p->Powierzchnia, p->PowierzchniaNetto};
        // The number and both areas are already copied into the map at this point, so the list may
        // be released.
        TOBXML_Obszary::WyczyscListePol(lista);
        return pola;
    };
    PobytyPojazdu = [this](TPojazdRekZestawienia &p, TDateTime od, TDateTime doKonca) {
        return pobytyZeZdarzen(p, od, doKonca);
    };
    // the coverage through the request both farm reports share: a new group per vehicle, n the
    // row's position, a and b from the row, results also without distance only with the
    // zero-distance option, a cancel as silent as 213
    m_http = new velmo::HttpConnection(this);
    LiczPokrycie = [this](const std::vector<TRekRolObszary *> &wiersze, TDateTime, TDateTime,
                          bool zerowe, QByteArray &odpowiedz) {
        std::vector<Qarn_LiczPokrycie::TPobytPokrycia> widok;
        widok.reserve(wiersze.size());
        for (std::size_t i = 0; i < wiersze.size(); ++i) {
            const TRekRolObszary &w = *wiersze[i];
            Qarn_LiczPokrycie::TPobytPokrycia p;
            p.Ruch = w.Ruch;
            p.IdPola = w.IdObszaru;
            p.Czas = w.Start;
            p.CzasTrwania = w.Czas;
            p.IdPojazdu = w.IdPojazdu;
            // Positions count from 1, so wiersze[0] is sent as number 1. The reply is read back
            // against the same m_wiersze vector, whose order therefore must not change between the
            // request and CzytajWynikPokrycia().
            p.Nr = int(i) + 1;
            p.A = w.A;
            p.B = w.B;
            widok.push_back(p);
        }
        Qarn_LiczPokrycie::TOpcjePokrycia o;
        o.ZeroweDystanse = zerowe;
        o.GrupaNaPojazd = true;
        // One option drives two settings: asking for zero distances also asks for results where no
        // distance was covered.
        o.WynikBezDystansu = zerowe;
        o.CichyPrzyAnulowaniu = true;
        return Qarn_LiczPokrycie::WyslijLiczPokrycie(
                widok, o, Qarn_LiczPokrycie::KanalSerwera(*m_http, FolderLogu()), odpowiedz);
    };
    PobierzFaktury = [](TDateTime od, TDateTime doKonca, std::vector<Z::TFakturaKosztu> &wynik) {
        QStringList sns;
        // Invoices are requested for all vehicles of the database layer and not only for the
        // chosen ones, because the rows are priced by day, from the whole list.
        if (OWarstwaBaz)
            for (const auto &p : OWarstwaBaz->Pojazdy())
                if (p)
                    sns << QString::number(p->SN);
        TOBXML_FakTank tabela;
        const int status = tabela.PobierzZmianyZSerwera(sns.join(u','), od, doKonca);
        // Records are appended whatever the status is. The caller looks at the returned status and
        // decides which message to show.
        for (const auto &r : tabela.Rekordy)
            wynik.push_back({r->DATA, double(r->I_KST), TOBXML_FakTank::Litry(*r)});
        return status;
    };
    // Gives a function from a day to a price, or no value when the price table is empty. The
    // returned function shares ownership of the table, which keeps it alive after this call has
    // ended.
    CennikPaliwa = []() -> std::optional<std::function<double(TDateTime)>> {
        auto t = std::make_shared<TOQarn_BXML_CenaPaliwaRolnicze>();
        t->Wczytaj();
        if (t->Rekordy.empty())
            return std::nullopt;
        return [t](TDateTime d) { return t->CenaWDniu(d); };
    };
    PokazAlert = [](const QString &podpis, const QString &tekst) {
        (new TAlertPominietych(podpis, tekst))->show();
    };
    PokazPodglad = [](QPrintPreviewDialog &d) { d.exec(); };
    // Mode 0 is used for reading a template and mode 1 for saving one. An empty result stands for
    // a dialog that was not accepted, and both callers stop on it.
    WybierzSzablon = [this](int tryb) {
        TOSzablonyOpcjiExt d(this);
        d.UstawRozszerzenie(QStringLiteral("ini"));
        d.UstawKatalog(QDir(m_folder).absolutePath());
        d.UstawKatalogPredefiniowanych(QStringLiteral("Roln_OknoZestawienia"));
        d.Tryb = tryb;
        d.exec();
        return d.Wynik == 1 ? d.PlikWybranegoSzablonu() : QString();
    };

    // The whole part of a time is its day and the fraction the time of day: 45000.75 is 18:00 on
    // day 45000 and floor gives 45000. The default period thus runs from the first day of the week
    // to the end of today.
    const TDateTime dzis = std::floor(PomoceEV::Teraz());
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), dzis + TPolaOkresu::kKoniecDnia);
    UstawStyle();
}

TOQarn_EV_RolnZestawienie::~TOQarn_EV_RolnZestawienie()
{
    // The view, the chooser and the model are Qt children, destroyed only after the members of
    // this class, among them the engine and its source. Detaching the model first keeps the
    // widgets from reaching a destroyed engine while they are being torn down.
    m_siatka->setModel(nullptr);
    m_wyborPol->setModel(nullptr);
    // Cleared only when it points at this instance, so destroying another instance leaves the
    // registered one reachable. After clearing, the window factory creates a new one.
    if (OQarn_EV_RolnZestawienie == this)
        OQarn_EV_RolnZestawienie = nullptr;
}

QString TOQarn_EV_RolnZestawienie::FolderLogu() const
{
    return m_folder + QStringLiteral("log/");
}

QString TOQarn_EV_RolnZestawienie::PlikUkladu() const
{
    // The pivot layout that closeEvent() saves and showEvent() restores. User templates go through
    // the same load and save functions, but with a path from the dialog.
    return m_folder + QStringLiteral("cfg/Pos_MaszynyRolnicze.ini");
}

void TOQarn_EV_RolnZestawienie::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOQarn_EV_RolnZestawienie::Od() const
{
    return m_okres->Od();
}

TDateTime TOQarn_EV_RolnZestawienie::Do() const
{
    return m_okres->Do();
}

void TOQarn_EV_RolnZestawienie::showEvent(QShowEvent *event)
{
    velmo::registerOnWindowBar(this, windowTitle(), false, kRodzajOkna);
    Qarn_Funkcje::UstawPolozenie(this, gRzPolozenie);
    UstawStyle();
    if (QFileInfo::exists(PlikUkladu()))
        loadLayout(*m_silnik, PlikUkladu());
    // The loaded layout changes the fields, so the model is rebuilt from it before anything is
    // painted. Widths are fitted only without a layout file, as fitting would overwrite the widths
    // the user saved.
    m_model->rebuild();
    if (!QFileInfo::exists(PlikUkladu()))
        DopasujSzerokosci();
    QWidget::showEvent(event);
}

void TOQarn_EV_RolnZestawienie::closeEvent(QCloseEvent *event)
{
    // A failed save is only logged and does not hold the window open.
    if (!saveLayout(*m_silnik, PlikUkladu()))
        Qarn_ExcLog::ZapiszWyjatek(FolderLogu(), QStringLiteral("Excn.log"),
                                   QStringLiteral("Nie zapisano układu: ") + PlikUkladu());
    // Counterpart of the registration in showEvent(). The two have to stay paired, since the
    // window can be closed and shown again without being destroyed.
    velmo::unregisterFromWindowBar(this);
    Qarn_Funkcje::ZapamietajPolozenie(this, gRzPolozenie);
    // The chooser is a top-level tool window of its own and would otherwise depend on its parent's
    // hiding to disappear.
    m_wyborPol->hide();
    QWidget::closeEvent(event);
}

void TOQarn_EV_RolnZestawienie::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TOQarn_EV_RolnZestawienie::UstawStyle()
{
    // the bold-titles options, read as every report grid reads them
    QFont proba;
    // The bold option is read by letting the shared function change a font known to be not bold
    // and looking at what came out.
    proba.setBold(false);
    glowny::PogrubCzcionkeSiatki(proba);
    const bool pogrub = proba.bold();
    // The order matters: the shared looks are refreshed first, then the pivot heading style is
    // derived from the data header's font, and only then is that style read back below for the
    // grid.
    if (OQarn_cxDM) {
        OQarn_cxDM->OdswiezWyglad();
        OQarn_cxDM->UstawStylCzcionki(
                QStringLiteral("cxPivotBelka"),
                OQarn_cxDM->Styl(QStringLiteral("cxPosOgDataHeader")).czcionka, pogrub);
    }
    QFont naglowek = Qarn_Funkcje::StylLubDomyslny("cxPivotBelka", m_siatka->font()).czcionka;
    naglowek.setBold(pogrub);
    m_siatka->setHeaderFont(naglowek);
    // A style refresh also unticks the recalculation box, as the start and the end of a run do.
    cbPrzelicz->setChecked(false);
    // With the event cache switched off in the program's options there is nothing to bypass, so
    // the box is cleared, disabled and hidden. Without the main object the cache counts as
    // available.
    const bool bezCache = oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
    if (bezCache)
        cbPominCache->setChecked(false);
    cbPominCache->setEnabled(!bezCache);
    cbPominCache->setVisible(!bezCache);
    // Fonts and the visibility of a box may have changed, and both enter the hand-made placement.
    FormResize();
}

void TOQarn_EV_RolnZestawienie::FormResize()
{
    const std::array<QCheckBox *, 3> pola{cbPominCache, cbPrzelicz, cbIgnorujBraki};
    std::vector<Qarn_ROgRol_Okno::TPoleWyboru> opis;
    int wysokoscPol = 0;
    for (QCheckBox *c : pola) {
        c->resize(c->sizeHint());
        wysokoscPol = std::max(wysokoscPol, c->height());
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false
        // while the window is not shown yet, and the boxes would get no place during construction.
        opis.push_back({!c->isHidden(), c->width()});
    }
    bWyznacz->resize(bWyznacz->sizeHint());
    // the laid-out row keeps clear of "Wyznacz"; the boxes' line under it
    constexpr int kGora = 6;
    // The right margin reserves the button's width plus 13 pixels, and the bottom margin reserves
    // the line of boxes. A button 80 wide and boxes 17 high give margins of 93 and 20.
    m_wierszPanelu->setContentsMargins(6, kGora, bWyznacz->width() + 5 + 8, wysokoscPol + 3);
    // The row's height is the layout's hint without its vertical margins. With boxes 17 high a
    // hint of 50 leaves 50 - 6 - 20 = 24, and a button 26 high raises the row to 26.
    const int wiersz = std::max(bWyznacz->height(),
                                m_wierszPanelu->sizeHint().height() - kGora - (wysokoscPol + 3));
    // the panel spans the client area: its coordinates are the window's
    const int szerokosc = width();
    bWyznacz->move(szerokosc - 5 - bWyznacz->width(),
                   kGora + std::max(0, (wiersz - bWyznacz->height()) / 2));
    // The boxes may use the width up to 7 pixels before the space of the button: 1180 - 80 - 7 =
    // 1093. The result holds one left edge per box in the order of pola, and a negative one marks
    // a box that is not placed.
    const std::vector<int> lewe
            = Qarn_ROgRol_Okno::UlozPolaWyboru(szerokosc - bWyznacz->width() - 7, opis);
    for (std::size_t i = 0; i < pola.size(); ++i)
        if (lewe[i] >= 0)
            pola[i]->move(lewe[i], kGora + wiersz + 3);
}

bool TOQarn_EV_RolnZestawienie::eventFilter(QObject *watched, QEvent *event)
{
    // The enabled test makes the field follow the panel's lock, as a child of a disabled panel is
    // disabled too. Returning true keeps the release from the edit itself.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease && ePojazd->isEnabled()) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- the vehicles and the period ------------------------------------------------------------

void TOQarn_EV_RolnZestawienie::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    // m_wiersze holds raw pointers to stays owned by these records, so both lists have to be
    // emptied together.
    m_pojazdy.clear();
    m_wiersze.clear();
    for (std::int32_t id : ids) {
        auto p = std::make_unique<TPojazdRekZestawienia>();
        p->Id = id;
        // Only the name and the kind are taken here. The record's SN is filled when the run
        // reaches the vehicle, and ListaSN() asks the cache directly for that reason.
        if (OCacheDanychB) {
            p->Nazwa = OCacheDanychB->NazwaPojazdu(id);
            p->Rodzaj = OCacheDanychB->PojazdTP1(id);
        }
        m_pojazdy.push_back(std::move(p));
    }
    m_biezacyPojazd = ids.empty() ? 0 : ids.front();
    // One vehicle is shown by name. Any other number, zero included, is shown as a count, and the
    // print titles reuse this text.
    ePojazd->setText(m_pojazdy.size() == 1
                             ? m_pojazdy.front()->Nazwa
                             : QStringLiteral("Ilość wybranych: ")
                                       + QString::number(m_pojazdy.size()));
    // Shows the beginning of a name that is longer than the field.
    ePojazd->setCursorPosition(0);
}

QString TOQarn_EV_RolnZestawienie::ListaSN() const
{
    QStringList l;
    for (const auto &p : m_pojazdy)
        l << QString::number(OCacheDanychB ? OCacheDanychB->SNPojazdu(p->Id) : p->SN);
    return l.join(u',');
}

void TOQarn_EV_RolnZestawienie::ePojazdClick()
{
    // The current vehicle is reset before the picker opens and set again by UstawPojazdy(). After
    // a cancelled choice it stays 0, and a copied period then carries no vehicle name.
    m_biezacyPojazd = 0;
    std::vector<std::int32_t> obecne;
    for (const auto &p : m_pojazdy)
        obecne.push_back(p->Id);
    if (!WybierzPojazdy)
        return;
    if (const auto wybrane = WybierzPojazdy(obecne))
        UstawPojazdy(*wybrane);
}

void TOQarn_EV_RolnZestawienie::KopiujPrzedzialClick()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka o;
    o.Od = Od();
    o.Do = Do();
    o.IdPojazdu = m_biezacyPojazd;
    for (const auto &p : m_pojazdy)
        if (p->Id == m_biezacyPojazd)
            o.NazwaPojazdu = p->Nazwa;
    oglowny->KopiujOkres(o);
}

void TOQarn_EV_RolnZestawienie::WstawPrzedzialClick()
{
    if (!oglowny || !oglowny->SchowekOkresuUstawiony)
        return;
    const Toglowny::TOkresSchowka o = oglowny->SchowekOkresu();
    UstawOkres(o.Od, o.Do);
    // A copied period without a vehicle changes only the dates and leaves the selection alone.
    if (o.IdPojazdu > 0) {
        // the pasted vehicle becomes the only one, through the picker's list as a choice would
        if (OQarn_WyborPojazdow2) {
            OQarn_WyborPojazdow2->Dane.WyczyscWybrane();
            OQarn_WyborPojazdow2->Dane.Wybrane.push_back({o.IdPojazdu, 88});
        }
        UstawPojazdy({o.IdPojazdu});
        // The name stored with the copied period replaces the one UstawPojazdy() has just shown,
        // unless it is empty.
        if (!o.NazwaPojazdu.isEmpty())
            ePojazd->setText(o.NazwaPojazdu);
    }
}

void TOQarn_EV_RolnZestawienie::OpcjeBtnClick()
{
    // Reading the saved options again before the dialog opens drops values changed in memory but
    // not saved.
    m_opcje->Wczytaj();
    m_opcje->exec();
    const bool ok = m_opcje->Zaakceptowano() == 1;
    // Formats are applied after either outcome and need only a refresh. Accepted options can also
    // change which stays exist and what they cost, hence the new run below.
    UstawFormaty();
    m_model->refresh();
    if (ok)
        bWyznaczClick();
}

void TOQarn_EV_RolnZestawienie::btnEdytorKomponentowClick()
{
    // Declared before the editor, which holds a pointer to it, so that it is destroyed after the
    // editor.
    TOBXML_WejsciaWirtualne wejscia;
    wejscia.Wczytaj();
    TOQarn_Roln_BazaKomponentow editor(this);
    editor.UstawWejsciaWirtualne(&wejscia);
    editor.exec();
}

void TOQarn_EV_RolnZestawienie::Zablokuj(bool tak)
{
    Panel->setEnabled(!tak);
}

bool TOQarn_EV_RolnZestawienie::Zablokowany() const
{
    return !Panel->isEnabled();
}

// --- the run --------------------------------------------------------------------------------------

void TOQarn_EV_RolnZestawienie::bWyznaczClick()
{
    // Both tests are needed. The panel is locked while the download is still waiting and m_biegnie
    // is not set yet, and a cancel can unlock the panel while the calculation is still ending.
    if (Zablokowany() || m_biegnie)
        return;
    Zablokuj(true);
    EV_RaportOgolny::TZadanie z = EV_RaportOgolny::ZbudujZadanie(
            0, Od(), Do(), cbPrzelicz->isChecked(),
            oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby());
    z.Pojazdy = ListaSN().toLatin1();
    // The download starts two days before the period: a start of 45000.5 gives 44998.5 and so day
    // 44998.
    z.DzienOd = std::int32_t(std::floor(Od() - 2));
    z.Kolejka = 1;
    z.Opis = QStringLiteral("Pola i maszyny");
    // The tick applies to one request. It is cleared once its value has been put into the request
    // above.
    cbPrzelicz->setChecked(false);
    // The calculation runs as the completion callback of the download, and the panel stays locked
    // until then. Without a download service it starts at once.
    if (ZlecPobranie)
        ZlecPobranie(z, [this] { ObliczZestawienie(); });
    else
        ObliczZestawienie();
}

bool TOQarn_EV_RolnZestawienie::przerwano() const
{
    // Without a progress window nothing can be cancelled, and the run goes through to its end.
    return OProgressBar && OProgressBar->Anulowany;
}

void TOQarn_EV_RolnZestawienie::krok(int kroki, const QString &opis)
{
    if (!OProgressBar)
        return;
    OProgressBar->Krok();
    OProgressBar->UstawLiczbeKrokow(kroki);
    OProgressBar->UstawOpis(opis);
    // Besides repainting the window, this delivers a click on its cancel button. The flag read by
    // przerwano() can change only when events are processed.
    QCoreApplication::processEvents();
}

void TOQarn_EV_RolnZestawienie::koniecBiegu(bool pelny)
{
    // A full end shows whatever stays have been gathered, after a cancel as well, so a cancelled
    // run may leave a partial table. The short end used for a wrong selection or period leaves the
    // previous table on screen.
    if (pelny) {
        WypelnijPivot();
        if (OProgressBar)
            OProgressBar->Ukryj();
        cbPrzelicz->setChecked(false);
        cbPominCache->setChecked(false);
        if (!m_pominiete.isEmpty() && PokazAlert)
            PokazAlert(QStringLiteral("Lista pominiętych pojazdów, które nie pracowały w obszarach:"),
                       Z::TekstPominietych(m_pominiete));
    }
    Zablokuj(false);
}

// Turns one vehicle's events into stays in fields and divides them by the periods in which
// implements were working. The events are filtered first, since the stays, the totals and the
// implement periods are all computed from the same filtered list. An empty result makes the caller
// list the vehicle as skipped.
std::vector<std::unique_ptr<TRekRolObszary>>
TOQarn_EV_RolnZestawienie::pobytyZeZdarzen(TPojazdRekZestawienia &p, TDateTime od, TDateTime doKonca)
{
    std::vector<std::unique_ptr<TRekRolObszary>> pobyty;
    const TRekOpcjeZestawienia &o = m_opcje->Rekord();
    const velmo::FarmSummaryOptions &opcje = m_opcje->Opcje;
    // the events of the period with the area filters of the options
    m_odczyt->OdpowiedzCache = 0;
    m_odczyt->WczytajZCache(p.SN, velmo::dayNumber(od), velmo::dayNumber(doKonca));
    std::vector<TRekZdarzenie> &ev = m_odczyt->Zdarzenia;
    // The cache is read by whole days, while the period may begin and end within a day. Events at
    // the exact limits are inserted before the filters and the search for stays.
    if (od > 0)
        EVObliczenia::WstawGraniceOkresu(ev, od, doKonca);
    if (o.przelacznik(TRekOpcjeZestawienia::MinTObs1))
        EV_ROgol_Odczyt::UwzglednijMinimalneCzasyPobytow(ev, opcje.MinCzasy);
    if (o.liczba(TRekOpcjeZestawienia::MinCzasOpuszczenia) > 0)
        EV_ROgol_Odczyt::PominKrotkieOpuszczenia(
                ev, o.liczba(TRekOpcjeZestawienia::MinCzasOpuszczenia));
    // An exception here costs only this vehicle: it is logged and the stays stay empty, which ends
    // the method just below.
    try {
        pobyty = Z::WyznaczPobyty(ev, od, doKonca, [this](std::int32_t id) {
            // An area unknown to m_pola yields no value, which tells WyznaczPobyty() that there is
            // no field for that ID.
            const auto it = m_pola.find(id);
            return it == m_pola.end() ? std::optional<TPoleZestawienia>() : it->second;
        });
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(FolderLogu(), QStringLiteral("Excn.log"), e);
    }
    if (pobyty.empty())
        return pobyty;
    const bool bezSkokow = o.przelacznik(TRekOpcjeZestawienia::NieUwzgledniajSkokowLPal);
    Qarn_EVObliczenia::Zdarzenia zdarzenia(ev, OCacheDanychB);
    TGRekEV_PodsumowanieOgolne calosc;
    int pierwszy = -1, ostatni = -1;
    std::int32_t kierowca = 0;
    // Totals of the whole period, computed once per vehicle. The loop below copies the same two
    // consumption figures into each of its stays, so they must not be added up over the rows.
    Qarn_EVObliczenia::PodsumowanieProste(zdarzenia, OCacheDanychB, bezSkokow, p.Rodzaj, calosc, od,
                                          doKonca, pierwszy, ostatni, kierowca);
    Qarn_EVObliczenia::ListaWejsc wejscia;
    TOBXML_WejsciaWirtualne tabelaWejsc;
    tabelaWejsc.Wczytaj();
    std::vector<TRekBXML_WejscieWirtualne> wszystkie;
    for (const auto &r : tabelaWejsc.Rekordy)
        wszystkie.push_back(*r);
    Qarn_ROgRol_Odczyt::WejsciaWirtualnePojazdu(p.SN, wszystkie, wejscia);
    const auto liczba = m_przyrzady->LiczbaPrzyrzadow(p.SN);
    Z::TKontekstPodzialu k;
    k.SN = p.SN;
    k.Rodzaj = p.Rodzaj;
    k.Wirtualne = liczba.wejscia > 0;
    k.Komponenty = liczba.komponenty > 0;
    k.BezSkokowPaliwa = bezSkokow;
    k.MinCzasy = o.przelacznik(TRekOpcjeZestawienia::MinTObs1);
    k.MinimalnyCzas = [this](std::int32_t id) { return m_opcje->MinimalnyCzasPobytu(id); };
    // The context holds raw pointers to a local list and to a member, so it must not be kept
    // beyond this call.
    k.Wejscia = &wejscia;
    k.Przyrzady = m_przyrzady.get();
    k.NazwaKomponentu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKomponentu(id) : QString();
    };
    k.NazwaKierowcy = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString();
    };
    // Stays created by splitting are collected apart. Adding them to pobyty inside the loop would
    // disturb the indexes and visit them again.
    std::vector<std::unique_ptr<TRekRolObszary>> dodatkowe;
    // Running backwards keeps the erase below correct: removing index 1 of 0, 1, 2 moves stay 2 to
    // index 1, but it has been handled already and the loop goes on with 0.
    for (int i = int(pobyty.size()) - 1; i >= 0; --i) {
        TRekRolObszary &s = *pobyty[size_t(i)];
        s.CalkowiteCAN = calosc.ZuzycieLicznik();
        s.Calkowite = calosc.ZuzyciePoziom();
        Qarn_EVObliczenia::ListaOkresow okresy;
        const auto zakres = Qarn_EVObliczenia::OkresyPrzyrzadow(
                k.Wirtualne, k.Komponenty, wejscia, OCacheDanychB, bezSkokow, p.Rodzaj, s.Start,
                s.Koniec(), zdarzenia, okresy);
        // A stay without any implement period, or one that PodzielPobyt() rejects, is removed.
        if (zakres.first < 0 || !Z::PodzielPobyt(s, okresy, k, dodatkowe))
            pobyty.erase(pobyty.begin() + i);
    }
    // The added stays follow the others regardless of time. The order is restored when the run
    // sorts the rows of all vehicles.
    for (auto &d : dodatkowe)
        pobyty.push_back(std::move(d));
    Z::UsunPobyty(pobyty, k, o.przelacznik(TRekOpcjeZestawienia::NiezdefiniowaneWejscia));
    return pobyty;
}

void TOQarn_EV_RolnZestawienie::ObliczZestawienie()
{
    if (m_biegnie)
        return;
    m_biegnie = true;
    // Releases the busy flag on each way out, the early returns and an exception included.
    const auto koniec = qScopeGuard([this] { m_biegnie = false; });
    ++m_uruchomienia;
    m_pominiete.clear();
    // The pointers go first, because the stays they refer to are freed further down.
    m_wiersze.clear();
    // 1 to 3: the ways out that only enable the panel again
    if (m_pojazdy.empty()) {
        Robocze::Komunikat(QStringLiteral("Proszę wybrać pojazd"), QStringLiteral("Uwaga"));
        koniecBiegu(false);
        return;
    }
    const TDateTime teraz = PomoceEV::Teraz();
    // An end in the future is cut to the present and the date fields show it. With the default
    // period, a run at 14:00 covers today until 14:00.
    if (Do() > teraz)
        UstawOkres(Od(), teraz);
    const TDateTime od = Od(), doKonca = Do();
    // Tested after the cut, so a period that starts tomorrow is refused too: its end has become
    // today, an earlier day than its start.
    if (std::floor(doKonca) < std::floor(od)) {
        Robocze::Komunikat(QStringLiteral("Niepoprawny zakres dat"), QStringLiteral("Uwaga"));
        koniecBiegu(false);
        return;
    }
    for (auto &p : m_pojazdy)
        p->Pobyty.clear();
    // 4: a cancel or a hide of the progress window gives the panel back (never a second run:
    // the busy flag refuses one until this run has ended)
    if (OProgressBar) {
        // The progress window keeps these hooks after the run, so they hold a guarded pointer that
        // becomes null when the window is destroyed.
        QPointer<TOQarn_EV_RolnZestawienie> okno(this);
        const TOProgressBar::Hak reset = [okno](TOProgressBar *) {
            if (okno) {
                okno->Zablokuj(false);
                okno->cbPrzelicz->setChecked(false);
            }
        };
        OProgressBar->NaAnuluj = reset;
        OProgressBar->NaUkryj = reset;
    }
    // 5: the fields
    m_pola = WczytajPola ? WczytajPola() : std::map<std::int32_t, TPoleZestawienia>();
    // Ends as a full run, which clears the table and hides the progress window, since the old
    // stays have been freed already.
    if (m_pola.empty()) {
        Robocze::Komunikat(QStringLiteral("Brak obszarów w bazie. Proszę wykonać import obszarów"),
                           QStringLiteral("Uwaga"));
        koniecBiegu(true);
        return;
    }
    // 6: the options as saved; the stages
    m_opcje->Wczytaj();
    const TRekOpcjeZestawienia &o = m_opcje->Rekord();
    const bool zFaktur = o.zrodloCeny() == TRekOpcjeZestawienia::ZrodloCeny::Faktury;
    if (OProgressBar) {
        // Reading the invoices counts as an additional stage.
        OProgressBar->UstawLiczbeEtapow(zFaktur ? 5 : 4);
        OProgressBar->Pokaz();
    }
    // 7: the cache of the chosen vehicles brought up to date two days either side of the
    // period (the queue fetched from two days before the start to the end only)
    m_odczyt->OdpowiedzCache = 0;
    // Skipped when a recalculation is requested or when the program works without an event cache.
    if (!cbPrzelicz->isChecked() && !(oglowny && oglowny->OpcjeZaaw.BrakCacheEV())) {
        std::vector<std::int32_t> sns;
        for (const auto &p : m_pojazdy)
            sns.push_back(OCacheDanychB ? OCacheDanychB->SNPojazdu(p->Id) : p->SN);
        // For a period of days 45000 to 45006 this covers days 44998 to 45008.
        m_odczyt->PobierzPorcjami(sns, false, velmo::dayNumber(od) - 2,
                                  velmo::dayNumber(doKonca) + 2, nullptr, OProgressBar);
        m_odczyt->OdpowiedzCache = 2;
    }
    // 8: a cancel ends the run
    if (przerwano()) {
        koniecBiegu(true);
        return;
    }
    krok(int(m_pojazdy.size()), QStringLiteral("Przygotowywanie danych..."));
    // 9: the implements table rebuilt from the virtual inputs and the components
    m_przyrzady->Wczytaj();
    {
        TOBXML_WejsciaWirtualne wejscia;
        wejscia.Wczytaj();
        // the shared table is held for the rebuild: a background reload may replace it
        const std::shared_ptr<const TOBXML_Komponenty> komponenty(glowny::TabelaKomponentow);
        // Has to precede the loop over the vehicles, as pobytyZeZdarzen() takes the implement
        // counts and periods from the rebuilt table.
        Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, *m_przyrzady, komponenty.get(),
                                                FolderLogu(), OWarstwaBaz);
    }
    // 10: each vehicle
    for (auto &p : m_pojazdy) {
        // The SN has to be in the record before the stays are requested, because the events are
        // read by it.
        if (OCacheDanychB) {
            p->SN = OCacheDanychB->SNPojazdu(p->Id);
            p->Rodzaj = OCacheDanychB->PojazdTP1(p->Id);
        }
        // A failure of one vehicle is logged and the remaining ones are still calculated.
        try {
            if (PobytyPojazdu)
                p->Pobyty = PobytyPojazdu(*p, od, doKonca);
        } catch (const std::exception &e) {
            Qarn_ExcLog::ZapiszWyjatek(FolderLogu(), QStringLiteral("Excn.log"), e);
        }
        if (p->Pobyty.empty())
            m_pominiete << p->Nazwa;
        if (OProgressBar)
            OProgressBar->Krok();
        QCoreApplication::processEvents();
        if (przerwano()) {
            koniecBiegu(true);
            return;
        }
    }
    // 11 to 13: the rows in their order
    for (auto &p : m_pojazdy)
        for (auto &s : p->Pobyty) {
            // The vehicle is written into the stay before sorting and before the coverage request,
            // which copies the vehicle's ID from the row.
            s->IdPojazdu = p->Id;
            s->SN = p->SN;
            m_wiersze.push_back(s.get());
        }
    if (m_wiersze.empty()) {
        koniecBiegu(true);
        return;
    }
    // Sorting has to come before the coverage request, since a row's number in it is its position
    // in this list.
    Z::SortujWiersze(m_wiersze);
    // 14 and 15: the coverage, the invoices, the costs
    if (przerwano()) {
        koniecBiegu(true);
        return;
    }
    krok(1, QStringLiteral("Pobieranie danych..."));
    QByteArray odpowiedz;
    const bool zerowe = o.przelacznik(TRekOpcjeZestawienia::UwzgledniajZeroweDystanse);
    // Without a coverage service the run continues with status 212 and reports a failed server
    // query.
    const int status = LiczPokrycie ? LiczPokrycie(m_wiersze, od, doKonca, zerowe, odpowiedz) : 212;
    if (status == 200) {
        std::vector<Z::TFakturaKosztu> faktury;
        bool saFaktury = false;
        if (zFaktur && PobierzFaktury) {
            // Invoices are read from ten whole days before the start, so the first rows can also
            // be priced from an earlier refuelling. A start of 45000.5 asks from 44990.
            const int s = PobierzFaktury(std::floor(od) - 10, doKonca, faktury);
            // Set whatever the status was. After a failed or empty import the user gets a message
            // and the rows are still priced, from the list as it stands.
            saFaktury = true;
            if (s != 200)
                Robocze::Komunikat(QStringLiteral("Błąd (") + QString::number(s)
                                           + QStringLiteral(") podczas importu faktur tankowania"),
                                   QStringLiteral("Błąd"));
            else if (faktury.empty())
                Robocze::Komunikat(QStringLiteral("Brak faktur tankowania"),
                                   QStringLiteral("Uwaga"));
        }
        krok(1, QStringLiteral("Przeliczanie..."));
        // The coverage goes into the rows before the costs are set below.
        Z::CzytajWynikPokrycia(m_wiersze, odpowiedz, zerowe);
        // the price of each row's day
        const TRekOpcjeZestawienia::ZrodloCeny zrodlo = o.zrodloCeny();
        std::function<double(TDateTime)> cena;
        if (zrodlo == TRekOpcjeZestawienia::ZrodloCeny::Faktury && saFaktury) {
            // CenaZFaktur() is given the invoices in order of date. The stable sort keeps those
            // with equal dates in the order in which they were received.
            std::stable_sort(faktury.begin(), faktury.end(),
                             [](const auto &a, const auto &b) { return a.Data < b.Data; });
            cena = [faktury](TDateTime d) { return Z::CenaZFaktur(faktury, d); };
        } else if (zrodlo == TRekOpcjeZestawienia::ZrodloCeny::Dokladna) {
            const auto cennik = CennikPaliwa ? CennikPaliwa() : std::nullopt;
            if (!cennik)
                Robocze::Komunikat(QStringLiteral("Lista cen paliwa jest pusta"),
                                   QStringLiteral("Uwaga"));
            else
                cena = *cennik;
        } else if (zrodlo == TRekOpcjeZestawienia::ZrodloCeny::Srednia) {
            const double c = o.sredniaCena();
            cena = [c](TDateTime) { return c; };
        }
        // The price is looked up for the day of the stay's start, without its time: 45000.75 asks
        // for 45000. When no price source could be set up, the price is 0.
        for (TRekRolObszary *w : m_wiersze)
            Z::UstawKoszty(*w, cena ? cena(std::floor(w->Start)) : 0.0);
    } else if (status == 201) {
        Robocze::Komunikat(QStringLiteral("Błąd autoryzacji"), QStringLiteral("Błąd"));
    } else if (status == 212) {
        Robocze::Komunikat(QStringLiteral("Błąd podczas zapytania do serwera"),
                           QStringLiteral("Błąd"));
    } else if (status != 0 && status != 213) {
        Robocze::Komunikat(QStringLiteral("Nieznany"), QStringLiteral("Błąd"));
    }
    // Reached for any status: after a server error the pivot still shows the stays, only without
    // the step that reads coverage and sets costs.
    koniecBiegu(true);
}

// --- the pivot ----------------------------------------------------------------------------------

void TOQarn_EV_RolnZestawienie::UstawFormaty()
{
    const TRekOpcjeZestawienia &o = m_opcje->Rekord();
    m_wyswietlanie.bezJednostek = o.przelacznik(TRekOpcjeZestawienia::SymboleJednostek);
    m_wyswietlanie.przecinek = o.przelacznik(TRekOpcjeZestawienia::SeparatorDziesietny);
    Qarn_EV_RolnZestawieniePivot::UstawFormaty(*m_silnik, m_wyswietlanie.bezJednostek);
    Qarn_EV_RolnZestawieniePivot::UstawTeksty(*m_silnik, &m_wyswietlanie);
}

void TOQarn_EV_RolnZestawienie::WypelnijPivot()
{
    // An exception while filling is logged here and does not leave this method, so koniecBiegu()
    // still hides the progress window and unlocks the panel.
    try {
        UstawFormaty();
        m_zrodlo->Wyczysc();
        // Rows are added vehicle by vehicle from the stays themselves and not from the sorted
        // m_wiersze. A stay for which WierszPivota() returns no value is left out.
        for (const auto &p : m_pojazdy)
            for (const auto &s : p->Pobyty)
                if (auto w = Z::WierszPivota(p->Nazwa, *s))
                    m_zrodlo->Dodaj(*w);
        m_model->rebuild();
        // Only after the source is filled, because the widths are measured from the texts it
        // holds.
        DopasujSzerokosci();
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(FolderLogu(), QStringLiteral("Excn.log"), e);
    }
}

void TOQarn_EV_RolnZestawienie::DopasujSzerokosci()
{
    QFont proba = m_siatka->font();
    proba.setBold(false);
    glowny::PogrubCzcionkeSiatki(proba);
    // Extra room for each column when the bold option is on, on top of measurements that are
    // already made with bold fonts.
    const int dodatek = proba.bold() ? 30 : 0;
    QFont f = m_siatka->font();
    f.setBold(true);
    const QFontMetrics fm(f);
    QFont fn = m_siatka->headerFont();
    fn.setBold(true);
    const QFontMetrics fmNaglowka(fn);
    // the widest value of a group field (its box beside it), and room for a total with a unit
    const int liczba = fm.horizontalAdvance(QStringLiteral("00000.00 PLN")) + 12;
    for (int i = 0; i < m_silnik->fieldCount(); ++i) {
        PivotField &p = m_silnik->field(i);
        if (!p.visible)
            continue;
        // A column starts at its bold caption plus 16 pixels and only grows from there. A caption
        // of 90 gives 106, a widest text of 120 in a row field gives 148, and the bold option
        // raises that to 178, provided the field's minimum is not larger.
        int w = fmNaglowka.horizontalAdvance(p.caption) + 16;
        if (p.area == Area::Row || p.area == Area::Column) {
            if (p.kind == Kind::Text) {
                TextColumn t;
                m_zrodlo->fetchTexts(p.index, t);
                for (const QString &x : t.texts)
                    w = std::max(w, fm.horizontalAdvance(x) + 28);
            } else {
                // Fields that are not text are measured by a sample with date and time, so their
                // values need not be fetched.
                w = std::max(w, fm.horizontalAdvance(QStringLiteral("2026-12-31 23:59")) + 28);
            }
        } else if (p.area == Area::Data) {
            w = std::max(w, liczba);
        }
        p.width = std::max(p.minWidth, w + dodatek);
    }
    m_model->refresh();
}

// --- the field chooser, templates and outputs ---------------------------------------------------

void TOQarn_EV_RolnZestawienie::WybierzWyswKolumnyBtnClick()
{
    // The same button opens and closes the chooser.
    if (m_wyborPol->isVisible()) {
        m_wyborPol->hide();
        return;
    }
    const QRect g = frameGeometry();
    // The chooser takes two fifths of the window's width and its right edge is aligned with the
    // window's. A frame 1180 wide starting at 100 ends at 1279, so the chooser is 472 wide and
    // starts at 808.
    const int w = int(std::lround(g.width() / 2.5));
    m_wyborPol->resize(w, g.height());
    m_wyborPol->move(g.right() - w + 1, g.top());
    m_wyborPol->show();
    m_wyborPol->raise();
}

void TOQarn_EV_RolnZestawienie::OdczytajOpcSzablonBtnClick()
{
    if (!WybierzSzablon)
        return;
    const QString plik = WybierzSzablon(0);
    if (plik.isEmpty() || !QFileInfo::exists(plik))
        return;
    loadLayout(*m_silnik, plik);
    // A template can change the areas and visibility of fields, so the model is built again and
    // not merely refreshed.
    m_model->rebuild();
}

void TOQarn_EV_RolnZestawienie::ZapiszOpcSzablonBtnClick()
{
    if (!WybierzSzablon)
        return;
    const QString plik = WybierzSzablon(1);
    if (plik.isEmpty())
        return;
    // Here the user asked for the file, so a failure is shown, while the same failure on closing
    // the window is only logged.
    if (!saveLayout(*m_silnik, plik))
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać szablonu: ") + plik,
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
}

// Returns true only once the file is written and handed over for opening. Both a cancelled file
// dialog and a failed write return false.
bool TOQarn_EV_RolnZestawienie::EksportExcelBtnClick()
{
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                                    QStringLiteral("Pliki xlsx (*.xlsx)"),
                                                    QStringLiteral("xlsx"));
    if (plik.isEmpty())
        return false;
    const bool rozwin = m_opcje->Rekord().przelacznik(TRekOpcjeZestawienia::RozwijanieWierszy);
    Q_UNUSED(rozwin); // the layer's export writes every group expanded in both cases
    QString blad;
    if (!exportPivotXlsx(*m_silnik, plik, &blad)) {
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                               "nazwie nie jest używany przez inną aplikację"),
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
        return false;
    }
    velmo::ui().openDocument(plik);
    return true;
}

QStringList TOQarn_EV_RolnZestawienie::TytulyWydruku() const
{
    const QString od = QString::fromLatin1(Robocze::DataTekst(Od()));
    const QString doK = QString::fromLatin1(Robocze::DataTekst(Do()));
    // Keeps the first five characters, so a time written as 08:30:15 is printed as 08:30.
    const QString odT = QString::fromLatin1(Robocze::CzasTekst(Od()).left(5));
    const QString doT = QString::fromLatin1(Robocze::CzasTekst(Do()).left(5));
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"),
            QStringLiteral("Raport - Maszyny rolnicze"), QStringLiteral("Pojazd: ") + ePojazd->text(),
            QStringLiteral("Okres: ") + od + QStringLiteral(" , ") + odT + QStringLiteral(" - ")
                    + doK + QStringLiteral(" , ") + doT};
}


bool TOQarn_EV_RolnZestawienie::ExportPDFBtnClick()
{
    // An empty table is refused before the user is asked for a file name.
    if (m_zrodlo->Liczba() == 0)
        return false;
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                    QStringLiteral("Pliki pdf (*.pdf)"),
                                                    QStringLiteral("pdf"));
    if (plik.isEmpty())
        return false;
    TOQarn_WydrukExportPDF w;
    // The grid and its titles have to be handed over before the export is called.
    w.UstawSiatkePrzestawna(m_siatka, TytulyWydruku());
    if (!w.EksportujPDF(plik)) {
        Qarn_ExcLog::ZapiszWyjatek(FolderLogu(), QStringLiteral("Excn.log"),
                                   QStringLiteral("Nie utworzono pliku PDF: ") + plik);
        return false;
    }
    velmo::ui().openDocument(plik);
    return true;
}

// Returns null when the table is empty or the preview could not be prepared, the latter being
// logged. The caller may delete the dialog itself; otherwise the given parent does.
QPrintPreviewDialog *TOQarn_EV_RolnZestawienie::UtworzPodglad(QWidget *parent)
{
    if (m_zrodlo->Liczba() == 0)
        return nullptr;
    QPrintPreviewDialog *d
            = TOQarn_WydrukExportPDF::PodgladSiatkiPrzestawnej(m_siatka, TytulyWydruku(), parent);
    if (!d) {
        Qarn_ExcLog::ZapiszWyjatek(FolderLogu(), QStringLiteral("Excn.log"),
                                   QStringLiteral("Nie przygotowano podglądu wydruku"));
        return nullptr;
    }
    return d;
}

bool TOQarn_EV_RolnZestawienie::WydrukBezpBtnClick()
{
    // Deletes the dialog at the end of the method, which also takes it off this window's list of
    // children. PokazPodglad therefore has to finish with the dialog before it returns, as the
    // default does by running it modally.
    std::unique_ptr<QPrintPreviewDialog> d(UtworzPodglad(this));
    if (!d)
        return false;
    if (PokazPodglad)
        PokazPodglad(*d);
    return true;
}

namespace velmo {

void registerFieldsAndMachinesSummaryWindow()
{
    registerCommandWindow(QStringLiteral("TOQarn_EV_RolnZestawienie"),
                          [](QWidget *owner) -> QWidget * {
                              // One instance is created on first use and handed out again later.
                              // The owner passed in matters only for the call that creates it, and
                              // the destructor resets the pointer so that a later call builds a
                              // new window.
                              if (!OQarn_EV_RolnZestawienie)
                                  OQarn_EV_RolnZestawienie = new TOQarn_EV_RolnZestawienie(owner);
                              return OQarn_EV_RolnZestawienie;
                          });
}

} // namespace velmo
