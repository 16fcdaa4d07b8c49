/*
 * Shows one row per vehicle in a grid and passes the user's actions to the logic object, which
 * holds the rows and changes the templates table. The model keeps no copy of the rows: it reads
 * them from the logic, so after an action poZmianie and odswiez reset the model and set the
 * selection, sort indicator and export button again. Where the logic needs an answer from the user
 * it calls back through the functions that ustawUslugi installs. The rows are loaded at the first
 * show, so a vehicle chosen earlier is only remembered until then. PokazSzablonyStyli runs the
 * window, or a replacement opener, and returns whether changes were written.
 */
#include "ecodriving/ui/style/StyleJazdyPojazdow.h"

#include "core/RoboczeKomunikaty.h"
#include "ecodriving/ui/style/StyleJazdySzablonyParams.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using StyleL = TOStyleJazdySzablonyPojazdyLogika;

// The four columns of the logic's rows; one empty row when the base has no vehicle.
class TStyleJazdyPojazdowModel : public QAbstractTableModel
{
public:
    // The logic is kept by reference, so the model must be given the object the window holds for
    // its whole life; putting another object into m_logika would leave the model reading a freed
    // one.
    TStyleJazdyPojazdowModel(const StyleL &logika, QObject *parent)
        : QAbstractTableModel(parent)
        , m_logika(logika)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table has no children under a valid parent. At the top level three vehicles give
        // 3 rows but none gives 1, so the grid can have one row more than the logic; WybranyWiersz
        // checks for that case.
        return parent.isValid() ? 0 : std::max<int>(1, int(m_logika.Wiersze().size()));
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : StyleL::kLiczbaKolumn;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // With no vehicle the view still asks for row 0, so Tekst is called with a row the logic's
        // list does not have.
        if (role == Qt::DisplayRole)
            return m_logika.Tekst(index.row(), index.column());
        if (role == Qt::TextAlignmentRole && index.column() == StyleL::KolPredkosc)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Indexed by the logic's column numbers, so the order and the number of headings must
        // follow kLiczbaKolumn; a section outside the range gives an empty value instead of
        // reading past the array.
        static const char *const naglowki[] = {"Pojazd", "Miejski", "Drogowy", "V.Graniczna"};
        return section >= 0 && section < StyleL::kLiczbaKolumn ? QString::fromUtf8(naglowki[section])
                                                               : QVariant();
    }
    void odswiez()
    {
        // A full reset, because the number of rows and their order may both have changed. It also
        // clears the view's current index and selection, which the window's odswiez then has to
        // set again.
        beginResetModel();
        endResetModel();
    }

private:
    const StyleL &m_logika;
};

namespace {

// The replacement opener is a function-local static, so it is built at the first call and does not
// depend on the start-up order of other static objects. While it is empty, PokazSzablonyStyli
// opens the real window.
OtwarcieSzablonowStyli &sjpOtwarcie()
{
    static OtwarcieSzablonowStyli f;
    return f;
}

} // namespace

TOStyleJazdySzablonyPojazdy::TOStyleJazdySzablonyPojazdy(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , m_logika(std::make_unique<StyleL>(nullptr, folder))
{
    setObjectName(QStringLiteral("TOStyleJazdySzablonyPojazdy"));
    setWindowTitle(QStringLiteral("Style jazdy pojazdów"));
    setModal(true);
    // m_logika already exists here from the initialiser list; the controls need it because the
    // model binds to it.
    utworzKontrolki();
    ustawUslugi();
}

TOStyleJazdySzablonyPojazdy::TOStyleJazdySzablonyPojazdy(TOBXML_SzablonySJ &tabela, QWidget *parent)
    : QDialog(parent)
    , m_logika(std::make_unique<StyleL>(&tabela))
{
    // The logic gets the address of the caller's table, so that table must stay alive as long as
    // the window is in use.
    setObjectName(QStringLiteral("TOStyleJazdySzablonyPojazdy"));
    setWindowTitle(QStringLiteral("Style jazdy pojazdów"));
    setModal(true);
    utworzKontrolki();
    ustawUslugi();
}

void TOStyleJazdySzablonyPojazdy::ustawUslugi()
{
    // These callbacks capture the window as the parent of their dialogs. They are stored in the
    // logic that the window owns, so they must not be copied to something that lives longer.
    m_logika->wprowadzTekst = [this](const QString &caption, const QString &text, int maxLen) {
        return TOWprowadzTekst::Zapytaj(this, caption, text, maxLen);
    };
    m_logika->wybierzPojazdy =
            [](std::int32_t pominiety) -> std::optional<std::vector<std::int32_t>> {
        // Without a picker the answer is the same as for a cancelled choice.
        if (!OWyborPojazdow2)
            return std::nullopt;
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        // The picker is a shared object and keeps its settings between uses, so the mode, the
        // left-out vehicle, the allowed list and the old selection are all set again before exec.
        d.TrybWyboru = 'W';
        d.PomijanyPojazd = pominiety;
        d.DozwoloneSN.clear();
        OWyborPojazdow2->WyczyscWybor();
        OWyborPojazdow2->exec();
        // No value means that the user backed out, which the logic can tell apart from an accepted
        // but empty list.
        if (d.Wynik <= 0)
            return std::nullopt;
        std::vector<std::int32_t> out;
        for (const velmo::TRekWybranyPojazd &p : d.Wybrane)
            out.push_back(p.IdPojazdu);
        return out;
    };
    m_logika->edytujParametry = [this](TParametrySJ &parametry) {
        TOStyleJazdySzablonyParams dialog(this);
        // The dialog works on a copy, since it writes chosen colours into its Parametry at once,
        // before OK. The logic's parameters are overwritten only after Zaakceptowano.
        dialog.Parametry = parametry;
        dialog.exec();
        if (!dialog.Zaakceptowano)
            return false;
        parametry = dialog.Parametry;
        return true;
    };
}

TOStyleJazdySzablonyPojazdy::~TOStyleJazdySzablonyPojazdy() = default;

void TOStyleJazdySzablonyPojazdy::utworzKontrolki()
{
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(6);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    m_model = new TStyleJazdyPojazdowModel(*m_logika, this);
    m_naglowek = new velmo::ReportHeaderView(Ekran);
    m_naglowek->setGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    // a single click sorts nothing: the double-click does
    m_naglowek->setSectionsClickable(false);
    m_naglowek->setHighlightSections(false);
    Ekran->setHorizontalHeader(m_naglowek);
    Ekran->setModel(m_model);
    // the sort column's heading is drawn bold (the header reads it from the indicator)
    m_naglowek->setSortIndicatorShown(true);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(20);
    Ekran->setAlternatingRowColors(false);
    Ekran->setWordWrap(false);
    // The widths must be set after setModel, because the header has no sections before it. The
    // last width, 63, is only a start value: the stretched last section takes whatever is left.
    const int szerokosci[] = {238, 206, 197, 63};
    for (int k = 0; k < StyleL::kLiczbaKolumn; ++k)
        Ekran->setColumnWidth(k, szerokosci[k]);
    m_naglowek->setStretchLastSection(true);
    // The first three columns and 90 pixels for the rest make 731. The window opens 760 wide,
    // which leaves 744 for the grid after the two margins of 8.
    Ekran->setMinimumSize(238 + 206 + 197 + 90, 300);
    body->addWidget(Ekran, 1);
    // The header has no row, so -1 is passed and EkranDblClick takes it as a click on the heading.
    connect(m_naglowek, &QHeaderView::sectionDoubleClicked, this,
            [this](int kolumna) { EkranDblClick(-1, kolumna); });
    connect(Ekran, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row(), i.column()); });

    auto przycisk = [this](const char *tekst) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        // QDialog makes its push buttons auto-default; without this, Enter in the window could
        // press one of them, for example one that deletes a template.
        b->setAutoDefault(false);
        return b;
    };
    bNowyMiejski = przycisk("Nowy miejski");
    bEdytujMiejski = przycisk("Edytuj miejski");
    bUsunMiejski = przycisk("Usuń miejski");
    bNowyDrogowy = przycisk("Nowy drogowy");
    bEdytujDrogowy = przycisk("Edytuj drogowy");
    bUsunDrogowy = przycisk("Usuń drogowy");
    bEdytujPredkosc = przycisk("Edytuj prędkość graniczną");
    bPrzypiszInnym = przycisk("Przypisz innym");
    bEksportuj = przycisk("Eksportuj na serwer");
    cbAktualizujCalosc = new QCheckBox(QStringLiteral("Aktualizuj całość"), this);
    bImportuj = przycisk("Importuj z serwera");
    bUstawLokalne = przycisk("Ustaw jako lokalne");
    bZastosuj = przycisk("Zastosuj");
    bZamknij = przycisk("Zamknij");

    auto *szablony = new QGridLayout();
    szablony->setHorizontalSpacing(6);
    szablony->setVerticalSpacing(4);
    szablony->addWidget(bNowyMiejski, 0, 0);
    szablony->addWidget(bEdytujMiejski, 0, 1);
    szablony->addWidget(bUsunMiejski, 0, 2);
    szablony->addWidget(bEdytujPredkosc, 0, 4);
    szablony->addWidget(bNowyDrogowy, 1, 0);
    szablony->addWidget(bEdytujDrogowy, 1, 1);
    szablony->addWidget(bUsunDrogowy, 1, 2);
    szablony->addWidget(bPrzypiszInnym, 1, 4);
    for (QPushButton *b : {bNowyMiejski, bEdytujMiejski, bUsunMiejski, bNowyDrogowy, bEdytujDrogowy,
                           bUsunDrogowy})
        b->setMinimumWidth(118);
    // Column 3 holds no button. It takes the spare width and so pushes the two buttons of column 4
    // to the right edge.
    szablony->setColumnMinimumWidth(3, 12);
    szablony->setColumnStretch(3, 1);
    body->addLayout(szablony);

    auto *serwer = new QHBoxLayout();
    serwer->setSpacing(6);
    serwer->addWidget(bEksportuj);
    serwer->addWidget(cbAktualizujCalosc);
    serwer->addSpacing(8);
    serwer->addWidget(bImportuj);
    serwer->addWidget(bUstawLokalne);
    serwer->addStretch(1);
    serwer->addWidget(bZastosuj);
    serwer->addWidget(bZamknij);
    body->addSpacing(4);
    body->addLayout(serwer);

    connect(bNowyMiejski, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bNowyMiejskiClick);
    connect(bNowyDrogowy, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bNowyDrogowyClick);
    connect(bUsunMiejski, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bUsunMiejskiClick);
    connect(bUsunDrogowy, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bUsunDrogowyClick);
    connect(bEdytujMiejski, &QPushButton::clicked, this,
            &TOStyleJazdySzablonyPojazdy::bEdytujMiejskiClick);
    connect(bEdytujDrogowy, &QPushButton::clicked, this,
            &TOStyleJazdySzablonyPojazdy::bEdytujDrogowyClick);
    connect(bEdytujPredkosc, &QPushButton::clicked, this,
            &TOStyleJazdySzablonyPojazdy::bEdytujPredkoscClick);
    connect(bPrzypiszInnym, &QPushButton::clicked, this,
            &TOStyleJazdySzablonyPojazdy::bPrzypiszInnymClick);
    connect(bEksportuj, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bEksportujClick);
    connect(bImportuj, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bImportujClick);
    connect(bUstawLokalne, &QPushButton::clicked, this,
            &TOStyleJazdySzablonyPojazdy::bUstawLokalneClick);
    connect(bZastosuj, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bZastosujClick);
    connect(bZamknij, &QPushButton::clicked, this, &TOStyleJazdySzablonyPojazdy::bZamknijClick);
    resize(760, 520);
}

void TOStyleJazdySzablonyPojazdy::UstawPojazd(std::int32_t idPojazdu)
{
    // Before the first show there are no rows to search, so the id is only stored and showEvent
    // uses it; afterwards the row is selected at once.
    m_pojazd = idPojazdu;
    if (m_pokazane)
        pokazWybrany(idPojazdu);
}

void TOStyleJazdySzablonyPojazdy::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. The flag keeps a later show from calling Pokaz again. The order matters: Pokaz
    // prepares the rows, odswiez makes the grid read them, and only then can the vehicle's row be
    // found.
    if (!event->spontaneous() && !m_pokazane) {
        m_pokazane = true;
        m_logika->Pokaz();
        odswiez();
        pokazWybrany(m_pojazd);
    }
    QDialog::showEvent(event);
}

int TOStyleJazdySzablonyPojazdy::WybranyWiersz() const
{
    const QModelIndex i = Ekran->currentIndex();
    // On an empty base the grid's single blank row can be current; row 0 is then not below size 0,
    // so the result is -1 and not an index into an empty list.
    if (!i.isValid() || i.row() >= int(m_logika->Wiersze().size()))
        return -1;
    return i.row();
}

void TOStyleJazdySzablonyPojazdy::UstawWybranyWiersz(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_model->rowCount())
        return;
    // The current index is what WybranyWiersz reads, while selectRow highlights the whole row;
    // both are set so that they agree.
    Ekran->setCurrentIndex(m_model->index(wiersz, 0));
    Ekran->selectRow(wiersz);
}

void TOStyleJazdySzablonyPojazdy::pokazWybrany(std::int32_t idPojazdu)
{
    // Ids of 0 and below stand for no vehicle. For these, and for a vehicle that is not in the
    // rows, the present selection is left alone.
    const int w = idPojazdu > 0 ? m_logika->WierszPojazdu(idPojazdu) : -1;
    if (w < 0)
        return;
    UstawWybranyWiersz(w);
    Ekran->scrollTo(m_model->index(w, 0));
}

void TOStyleJazdySzablonyPojazdy::odswiez()
{
    // the selection follows its vehicle through a new order
    const int w = WybranyWiersz();
    const std::int32_t pojazd = w >= 0 ? m_logika->Wiersze()[std::size_t(w)].IdPojazdu : 0;
    // The column too is read before the reset, which makes the current index invalid; without a
    // current cell it is 0.
    const int kolumna = Ekran->currentIndex().isValid() ? Ekran->currentIndex().column() : 0;
    m_model->odswiez();
    // This changes only how the header is drawn. Sorting is not enabled on the view, so the order
    // of the rows stays entirely with the logic.
    m_naglowek->setSortIndicator(m_logika->KolumnaSortowania(),
                                 m_logika->Rosnaco() ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Here 0 means that no row was current. If the vehicle has no row any more, the grid stays
    // without a selection.
    if (pojazd != 0) {
        const int nowy = m_logika->WierszPojazdu(pojazd);
        if (nowy >= 0) {
            Ekran->setCurrentIndex(m_model->index(nowy, kolumna));
            Ekran->selectRow(nowy);
        }
    }
    QFont f = bEksportuj->font();
    // The font is set in both cases, so the bold type also goes away once Niewyslane returns
    // false.
    f.setBold(m_logika->Niewyslane());
    bEksportuj->setFont(f);
}

void TOStyleJazdySzablonyPojazdy::poZmianie()
{
    // the rows keep their places (they are sorted when shown and by the header)
    odswiez();
}

void TOStyleJazdySzablonyPojazdy::zCzekaniem(const std::function<void()> &praca)
{
    // The work runs on the calling thread and has ended when this method returns, so callers may
    // pass lambdas that capture their locals by reference.
    Robocze::KursorCzekaj();
    praca();
    Robocze::KursorDomyslny();
}

void TOStyleJazdySzablonyPojazdy::bNowyMiejskiClick()
{
    // The row may be -1 when nothing is selected; it is passed on unchecked and the logic has to
    // deal with it, as in the other row buttons. The flag is true for the city template and false
    // for the road one. The grid is refreshed even if nothing changed.
    m_logika->NowySzablon(WybranyWiersz(), true);
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bNowyDrogowyClick()
{
    m_logika->NowySzablon(WybranyWiersz(), false);
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bUsunMiejskiClick()
{
    m_logika->UsunSzablon(WybranyWiersz(), true);
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bUsunDrogowyClick()
{
    m_logika->UsunSzablon(WybranyWiersz(), false);
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bEdytujMiejskiClick()
{
    m_logika->EdytujSzablon(WybranyWiersz(), true);
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bEdytujDrogowyClick()
{
    m_logika->EdytujSzablon(WybranyWiersz(), false);
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bEdytujPredkoscClick()
{
    m_logika->EdytujPredkosc(WybranyWiersz());
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bPrzypiszInnymClick()
{
    m_logika->PrzypiszInnym(WybranyWiersz());
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bEksportujClick()
{
    const bool calosc = cbAktualizujCalosc->isChecked();
    // The exchange finishes and the cursor is restored before poZmianie refreshes the rows and the
    // boldness of the export button.
    zCzekaniem([&] { m_logika->Eksportuj(calosc); });
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bImportujClick()
{
    zCzekaniem([&] { m_logika->Importuj(); });
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bUstawLokalneClick()
{
    m_logika->UstawJakoLokalne();
    poZmianie();
}

void TOStyleJazdySzablonyPojazdy::bZastosujClick()
{
    // The window stays open whatever Zapisz returns; only bZamknijClick ties closing to the
    // result.
    m_logika->Zapisz();
}

void TOStyleJazdySzablonyPojazdy::bZamknijClick()
{
    // a table that could not be written keeps the window open, with its changes
    if (m_logika->Zapisz())
        accept();
}

void TOStyleJazdySzablonyPojazdy::EkranDblClick(int wiersz, int kolumna)
{
    if (wiersz < 0) {
        // A heading changes only the sorting, so the grid is refreshed in every case. For a cell
        // the logic decides by column what to do, and the grid is refreshed only when it returns
        // true.
        m_logika->KliknijNaglowek(kolumna);
        odswiez();
        return;
    }
    if (m_logika->DwuklikWiersza(wiersz, kolumna))
        poZmianie();
}

bool PokazSzablonyStyli(QWidget *parent, std::int32_t idPojazdu)
{
    if (const OtwarcieSzablonowStyli &f = sjpOtwarcie())
        return f(parent, idPojazdu);
    TOStyleJazdySzablonyPojazdy okno(parent);
    okno.UstawPojazd(idPojazdu);
    okno.exec();
    // Read after exec whatever way the window was closed, so changes written with bZastosuj are
    // reported even if the window was then left with Esc.
    return okno.Logika().ZapisanoZmiany();
}

void UstawOtwarcieSzablonowStyli(OtwarcieSzablonowStyli otwarcie)
{
    sjpOtwarcie() = std::move(otwarcie);
}
