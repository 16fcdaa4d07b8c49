/*
 * Edits a list of informations, each owning a list of actions, in a dialog with one grid per
 * level. Both models read the dialog's single Dane, so a change goes into Dane first and the model
 * is then told to reset. Wybrana is the row whose values stand in the form: moving to another row
 * runs WybierzInformacje, which stores the form, switches and fills it again. Code that shrinks or
 * replaces the list sets Wybrana to -1 before the next selection, or old form values would land in
 * the wrong entry. Action edits end in zmianaAkcji, which refreshes the grid and enables
 * bZastosuj.
 */
#include "messaging/ui/RQ1EdInterp.h"

#include "core/Numbers.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "messaging/ui/RQ1EdInterp_EdAlarms.h"
#include "platform/UiServices.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace RQ1EdInterpOkno {

constexpr velmo::TColor kInfoOd = velmo::kolorRGB(151, 206, 187);
constexpr velmo::TColor kInfoDo = velmo::kolorRGB(244, 248, 251);
// Each channel of a selected colour is its plain counterpart less 30, for instance 151 to 121, and
// kAkcjaWybrana follows the same rule. Change the pairs together.
constexpr velmo::TColor kInfoWybranaOd = velmo::kolorRGB(121, 176, 157);
constexpr velmo::TColor kInfoWybranaDo = velmo::kolorRGB(214, 218, 221);
constexpr velmo::TColor kNaglowekOd = velmo::kolorRGB(199, 0, 66);
constexpr velmo::TColor kNaglowekDo = velmo::kolorRGB(242, 0, 71);
constexpr velmo::TColor kAkcja = velmo::kolorRGB(252, 251, 206);
constexpr velmo::TColor kAkcjaWybrana = velmo::kolorRGB(222, 221, 176);
// Shared by the rows of both grids, the delegate's size hint and, with 2 added, the header of the
// actions.
constexpr int kWysokoscWiersza = 20;

const QString kFiltr = QStringLiteral("Interpretacja menu Velmo (*.vli)");

// Gives both grids the same behaviour: one whole row at a time and no typing in cells, since edits
// go through the form or dialogs that update Dane.
void ustawSiatke(QTableView *v)
{
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    // A style's own minimum can exceed 20 pixels and would win over the default size, so the
    // minimum is set too.
    v->verticalHeader()->setMinimumSectionSize(kWysokoscWiersza);
    // Without this policy customContextMenuRequested is not emitted and the popup menus stay shut.
    v->setContextMenuPolicy(Qt::CustomContextMenu);
}

} // namespace RQ1EdInterpOkno

// --- the models --------------------------------------------------------------------------------

TModelInformacjiRQ1::TModelInformacjiRQ1(const TInterpretacjaRQ1 &dane, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dane(dane)
{}

// A valid parent asks for a child level, which a flat table does not have.
int TModelInformacjiRQ1::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_dane.Informacje.size());
}

int TModelInformacjiRQ1::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TModelInformacjiRQ1::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_dane.Informacje[static_cast<std::size_t>(index.row())].Nazwa;
    return {};
}

// The vector has already been changed when this runs, so the reset brackets nothing and just makes
// the views read again. Views drop their selection and current row on a reset, so a caller that
// needs the row must note it before and select it after.
void TModelInformacjiRQ1::Przelicz()
{
    beginResetModel();
    endResetModel();
}

// Repaints one row and keeps the selection, which a reset would lose. A row outside the list, such
// as -1, is ignored.
void TModelInformacjiRQ1::ZmienionyWiersz(int wiersz)
{
    if (wiersz >= 0 && wiersz < rowCount())
        Q_EMIT dataChanged(index(wiersz, 0), index(wiersz, 0));
}

TModelAkcjiRQ1::TModelAkcjiRQ1(const TInterpretacjaRQ1 &dane, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dane(dane)
{}

// Looks the entry up by row on each call, because a stored pointer would dangle once the vector of
// informations grows or is replaced. Null means that nothing valid is selected.
const TRekInformacjaRQ1 *TModelAkcjiRQ1::info() const
{
    if (m_informacja < 0 || m_informacja >= static_cast<int>(m_dane.Informacje.size()))
        return nullptr;
    return &m_dane.Informacje[static_cast<std::size_t>(m_informacja)];
}

int TModelAkcjiRQ1::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // the grid keeps one empty row under its header when there is nothing to show
    const TRekInformacjaRQ1 *i = info();
    const int n = i ? static_cast<int>(i->Akcje.size()) : 0;
    // The result counts grid rows, not actions: with no actions it is 1, so row 0 can exist
    // without an entry behind it.
    return std::max(1, n);
}

int TModelAkcjiRQ1::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kKolumn;
}

QVariant TModelAkcjiRQ1::data(const QModelIndex &index, int role) const
{
    const TRekInformacjaRQ1 *i = info();
    // Compares with the number of actions, because rowCount would let the empty row through and
    // the read would go past the end of Akcje.
    if (!index.isValid() || !i || index.row() >= static_cast<int>(i->Akcje.size()))
        return {};
    const TRekAkcjaRQ1 &a = i->Akcje[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case kID:
            return QString::number(a.ID);
        case kTyp:
            return RQ1Interp::NazwaTypu(a.Typ);
        case kOpis:
            return a.Opis;
        case kKodXML:
            return a.KodXML;
        }
    }
    if (role == Qt::EditRole) { // the raw value, for sorting and export
        // ID and Typ come out as numbers here, so that 9 sorts before 10; as text, 10 would come
        // first.
        switch (index.column()) {
        case kID:
            return a.ID;
        case kTyp:
            return a.Typ;
        case kOpis:
            return a.Opis;
        case kKodXML:
            return a.KodXML;
        }
    }
    return {};
}

QVariant TModelAkcjiRQ1::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Looked up by section number, so the order must follow the column constants.
    static const QString naglowki[kKolumn] = {QStringLiteral("ID"), QStringLiteral("Typ"),
                                              QStringLiteral("Opis"), QStringLiteral("Kod XML")};
    return section >= 0 && section < kKolumn ? naglowki[section] : QVariant();
}

// Switches the grid to another information. The index may be out of range: informacjaDoFormy
// passes -1 to show just the empty row.
void TModelAkcjiRQ1::Pokaz(int informacja)
{
    beginResetModel();
    m_informacja = informacja;
    endResetModel();
}

void TModelAkcjiRQ1::Przelicz()
{
    beginResetModel();
    endResetModel();
}

// --- the painting ------------------------------------------------------------------------------

TRysowanieInterpRQ1::TRysowanieInterpRQ1(Rodzaj rodzaj, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_rodzaj(rodzaj)
{}

// Paints the whole cell without the base class, so nothing the style would add, such as a focus
// frame, appears. Selection shows by the darker colours alone.
void TRysowanieInterpRQ1::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    using namespace RQ1EdInterpOkno;
    const bool wybrany = option.state & QStyle::State_Selected;
    painter->save();
    if (m_rodzaj == kInformacje)
        PomoceVL::RysujGradient(*painter, option.rect, wybrany ? kInfoWybranaOd : kInfoOd,
                                wybrany ? kInfoWybranaDo : kInfoDo, PomoceVL::GradientOdGory);
    else
        painter->fillRect(option.rect, velmo::toQColor(wybrany ? kAkcjaWybrana : kAkcja));
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    // Two pixels stay free at the left, right and top. A 60-pixel column leaves 56 for text, and
    // elidedText must get that reduced width for the ellipsis to fit.
    const QRect tekst = option.rect.adjusted(2, 2, -2, 0);
    painter->drawText(
            tekst, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, tekst.width()));
    painter->restore();
}

QSize TRysowanieInterpRQ1::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The width is still the base class's; the height is fixed so that a tall font cannot make
    // rows uneven.
    s.setHeight(RQ1EdInterpOkno::kWysokoscWiersza);
    return s;
}

TNaglowekInterpRQ1::TNaglowekInterpRQ1(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Grid rows double as indexes into Akcje, so the header offers no clicks that might suggest
    // sorting.
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TNaglowekInterpRQ1::paintSection(QPainter *painter, const QRect &rect, int section) const
{
    using namespace RQ1EdInterpOkno;
    painter->save();
    PomoceVL::RysujGradient(*painter, rect, kNaglowekOd, kNaglowekDo, PomoceVL::GradientOdGory);
    painter->setPen(QColor(255, 255, 255, 90));
    // A faint divider along the right edge, white at 90 of 255 opacity over the gradient.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    painter->setFont(f);
    // A header can exist before it has a model, as it does for a moment in the window's
    // constructor, hence the null test and the empty text.
    painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      model() ? model()->headerData(section, Qt::Horizontal).toString()
                              : QString());
    painter->restore();
}

// --- "Ustal typ" -------------------------------------------------------------------------------

TORQ1EdInterp_SetTyp::TORQ1EdInterp_SetTyp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORQ1EdInterp_SetTyp"));
    setWindowTitle(QStringLiteral("Ustal typ"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    cbTyp = new QComboBox(panel);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    // The positions are the stored type codes: UstalTyp writes currentIndex straight into Typ, so
    // these entries must not be reordered.
    cbTyp->addItems({QStringLiteral("Tekst"), QStringLiteral("Int")});
    cbTyp->setMinimumWidth(160);
    lay->addWidget(cbTyp);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// --- the window --------------------------------------------------------------------------------

TORQ1EdInterp::TORQ1EdInterp(QWidget *parent)
    : QDialog(parent)
{
    using namespace RQ1EdInterpOkno;
    setObjectName(QStringLiteral("TORQ1EdInterp"));
    setWindowTitle(QStringLiteral("Edycja interpretacji menu"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();

    auto *srodek = new QHBoxLayout();
    srodek->setSpacing(12);
    lay->addLayout(srodek, 1);

    // the informations
    auto *lewa = new QVBoxLayout();
    lewa->addWidget(new QLabel(QStringLiteral("Informacje:"), panel));
    // The model is handed Dane itself and goes on reading the same object after Odczytaj assigns a
    // new list to it.
    ModelInfo = new TModelInformacjiRQ1(Dane, this);
    eInfo = new QTableView(panel);
    eInfo->setObjectName(QStringLiteral("eInfo"));
    ustawSiatke(eInfo);
    eInfo->horizontalHeader()->hide();
    eInfo->horizontalHeader()->setStretchLastSection(true);
    eInfo->setModel(ModelInfo);
    // A view does not own its delegate, so the delegate gets the view as parent and is freed with
    // it.
    eInfo->setItemDelegate(new TRysowanieInterpRQ1(TRysowanieInterpRQ1::kInformacje, eInfo));
    eInfo->setMinimumWidth(230);
    lewa->addWidget(eInfo, 1);
    bDodajInfo = new QPushButton(QStringLiteral("Dodaj nową informację"), panel);
    bUsunInfo = new QPushButton(QStringLiteral("Usuń informację"), panel);
    lewa->addWidget(bDodajInfo);
    lewa->addWidget(bUsunInfo);
    srodek->addLayout(lewa, 2);

    // the selected information's form
    auto *prawa = new QVBoxLayout();
    auto *nazwa = new QHBoxLayout();
    nazwa->addWidget(new QLabel(QStringLiteral("Nazwa informacji:"), panel));
    eNazwa = new QLineEdit(panel);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(RQ1Interp::kDlugoscNazwy);
    nazwa->addWidget(eNazwa, 1);
    prawa->addLayout(nazwa);

    auto *opcje = new QHBoxLayout();
    auto *lewaOpcji = new QVBoxLayout();
    cbKomplet = new QCheckBox(QStringLiteral("Wymagany komplet akcji"), panel);
    cbKomplet->setObjectName(QStringLiteral("cbKomplet"));
    lewaOpcji->addWidget(cbKomplet);
    auto *czas = new QHBoxLayout();
    czas->addWidget(new QLabel(QStringLiteral("Maksymalny czas kompletacji:"), panel));
    eCzas = new QLineEdit(panel);
    eCzas->setObjectName(QStringLiteral("eCzas"));
    eCzas->setMaximumWidth(70);
    eCzas->setAlignment(Qt::AlignRight);
    czas->addWidget(eCzas);
    czas->addWidget(new QLabel(QStringLiteral("sek"), panel));
    czas->addStretch(1);
    lewaOpcji->addLayout(czas);
    lewaOpcji->addStretch(1);
    opcje->addLayout(lewaOpcji, 1);
    auto *wyk = new QVBoxLayout();
    wyk->addWidget(new QLabel(QStringLiteral("Wykorzystanie:"), panel));
    clWykorzystanie = new QListWidget(panel);
    clWykorzystanie->setObjectName(QStringLiteral("clWykorzystanie"));
    // Item i stands for bit i of Wykorzystanie, so the order of these names is part of what the
    // stored number means.
    for (const QString &n : RQ1Interp::NazwyWykorzystania()) {
        auto *item = new QListWidgetItem(n, clWykorzystanie);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows a check box only once it has a check state, so the unchecked one is set as
        // well.
        item->setCheckState(Qt::Unchecked);
    }
    clWykorzystanie->setSpacing(1);
    // Room for four rows: with a hint of 18 and a frame of 1 this gives 4 * 20 + 2 + 4 = 86
    // pixels. It has to follow the loop, because sizeHintForRow(0) is -1 for an empty list.
    clWykorzystanie->setFixedHeight(4 * (clWykorzystanie->sizeHintForRow(0) + 2)
                                    + 2 * clWykorzystanie->frameWidth() + 4);
    wyk->addWidget(clWykorzystanie);
    opcje->addLayout(wyk, 1);
    prawa->addLayout(opcje);

    prawa->addWidget(new QLabel(QStringLiteral("Akcje należące do tej informacji:"), panel));
    ModelAkcji = new TModelAkcjiRQ1(Dane, this);
    eAkcje = new QTableView(panel);
    eAkcje->setObjectName(QStringLiteral("eAkcje"));
    ustawSiatke(eAkcje);
    // The replacement goes in before the height, the column widths and the stretch are set, as
    // those belong to the header object and would be lost with the old one.
    eAkcje->setHorizontalHeader(new TNaglowekInterpRQ1(eAkcje));
    eAkcje->setModel(ModelAkcji);
    eAkcje->setItemDelegate(new TRysowanieInterpRQ1(TRysowanieInterpRQ1::kAkcje, eAkcje));
    eAkcje->horizontalHeader()->setFixedHeight(kWysokoscWiersza + 2);
    // Widths take effect only after setModel, when the columns exist.
    eAkcje->setColumnWidth(TModelAkcjiRQ1::kID, 60);
    eAkcje->setColumnWidth(TModelAkcjiRQ1::kTyp, 60);
    eAkcje->setColumnWidth(TModelAkcjiRQ1::kOpis, 220);
    eAkcje->horizontalHeader()->setStretchLastSection(true);
    prawa->addWidget(eAkcje, 1);
    bDodajAkcje = velmo::dialogButton(QStringLiteral("Dodaj akcję"), panel);
    bUsunAkcje = velmo::dialogButton(QStringLiteral("Usuń akcję"), panel);
    prawa->addLayout(velmo::buttonRowLeft({bDodajAkcje, bUsunAkcje}));
    srodek->addLayout(prawa, 5);

    bOdczytaj = velmo::dialogButton(QStringLiteral("Odczytaj"), panel);
    bZapisz = velmo::dialogButton(QStringLiteral("Zapisz"), panel);
    bZastosuj = velmo::dialogButton(QStringLiteral("Zastosuj"), panel);
    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), panel);
    // Changes to the lists turn it on, and a successful Zastosuj turns it off.
    bZastosuj->setEnabled(false);
    lay->addLayout(velmo::buttonRow({bOdczytaj, bZapisz, bZastosuj, bZamknij}));

    PopupInfo = new QMenu(this);
    PopupInfo->addAction(QStringLiteral("Wprowadź opcje wyróżnień dla podglądu bieżącego"), this,
                         &TORQ1EdInterp::EdytujWyroznienia);
    PopupAkcje = new QMenu(this);
    PopupAkcje->addAction(QStringLiteral("Ustal typ"), this, &TORQ1EdInterp::UstalTyp);
    PopupAkcje->addAction(QStringLiteral("Usuń akcję"), this, &TORQ1EdInterp::UsunAkcje);

    connect(bDodajInfo, &QPushButton::clicked, this, &TORQ1EdInterp::DodajInformacje);
    connect(bUsunInfo, &QPushButton::clicked, this, &TORQ1EdInterp::UsunInformacje);
    connect(bDodajAkcje, &QPushButton::clicked, this, &TORQ1EdInterp::DodajAkcje);
    connect(bUsunAkcje, &QPushButton::clicked, this, &TORQ1EdInterp::UsunAkcje);
    connect(bZapisz, &QPushButton::clicked, this, &TORQ1EdInterp::Zapisz);
    connect(bOdczytaj, &QPushButton::clicked, this, &TORQ1EdInterp::Odczytaj);
    connect(bZastosuj, &QPushButton::clicked, this, &TORQ1EdInterp::Zastosuj);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    // moving to another row selects its information (the form stored first)
    connect(eInfo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                // m_wybieranie is up while WybierzInformacje moves the selection itself, so that
                // move does not start a second switch. A move to the row already in the form is
                // dropped too.
                if (!m_wybieranie && i.isValid() && i.row() != Wybrana)
                    WybierzInformacje(i.row());
            });
    connect(eInfo, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A right click on another row switches to it first, so the menu acts on the row under the
        // cursor. Below the last row the index is invalid and the menu serves the current
        // information.
        const QModelIndex i = eInfo->indexAt(p);
        if (i.isValid() && i.row() != Wybrana)
            WybierzInformacje(i.row());
        if (Wybrana >= 0)
            PopupInfo->popup(eInfo->viewport()->mapToGlobal(p));
    });
    connect(eAkcje, &QTableView::doubleClicked, this, &TORQ1EdInterp::poDwuklikuAkcji);
    connect(eAkcje, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = eAkcje->indexAt(p);
        if (i.isValid())
            eAkcje->selectRow(i.row());
        // Opens even where no action lies, as on the empty row; both of its entries ask
        // wybranaAkcja and return on -1.
        PopupAkcje->popup(eAkcje->viewport()->mapToGlobal(p));
    });
    resize(820, 480);
}

TORQ1EdInterp::~TORQ1EdInterp()
{
    // the grids and their models read Dane, which goes before the window's children do
    delete eInfo;
    delete eAkcje;
    // The views are gone by now, so no view is left showing a deleted model. Deleting a child also
    // takes it out of its parent, so the base destructor does not delete it again.
    delete ModelInfo;
    delete ModelAkcji;
}

void TORQ1EdInterp::UstawPolaMenu(std::vector<std::uint16_t> pola)
{
    // Kept for DodajAkcje, which passes these to WolnePola to get the fields it offers.
    PolaMenu = std::move(pola);
}

void TORQ1EdInterp::showEvent(QShowEvent *event)
{
    // every showing starts from an empty list: an interpretation comes from a file
    Dane.Informacje.clear();
    // Set before informacjaDoFormy, which then blanks the form. Its old values are not stored, as
    // their information has just been cleared.
    Wybrana = -1;
    ModelInfo->Przelicz();
    informacjaDoFormy();
    QDialog::showEvent(event);
}

// The pointer is good until Informacje next changes size or is replaced. Null covers both no
// selection and a row out of range.
TRekInformacjaRQ1 *TORQ1EdInterp::wybrana()
{
    if (Wybrana < 0 || Wybrana >= static_cast<int>(Dane.Informacje.size()))
        return nullptr;
    return &Dane.Informacje[static_cast<std::size_t>(Wybrana)];
}

// Returns the current row only if an action lies behind it. With no actions the grid still has row
// 0, yet 0 < 0 fails and the result is -1. A result of 0 or more also means that wybrana() is not
// null, which the callers rely on.
int TORQ1EdInterp::wybranaAkcja() const
{
    if (Wybrana < 0 || Wybrana >= static_cast<int>(Dane.Informacje.size()))
        return -1;
    const int wiersz = eAkcje->currentIndex().isValid() ? eAkcje->currentIndex().row() : -1;
    const auto &akcje = Dane.Informacje[static_cast<std::size_t>(Wybrana)].Akcje;
    return wiersz >= 0 && wiersz < static_cast<int>(akcje.size()) ? wiersz : -1;
}

// Copies the form into the selected information and does nothing when there is none, so setting
// Wybrana to -1 beforehand is the way to skip the store.
void TORQ1EdInterp::FormaDoInformacji()
{
    TRekInformacjaRQ1 *info = wybrana();
    if (!info)
        return;
    info->Nazwa = eNazwa->text().left(RQ1Interp::kDlugoscNazwy);
    info->Komplet = cbKomplet->isChecked() ? 1 : 0;
    // Empty or non-numeric text gives kDomyslnyCzas instead of an error.
    info->CzasKompletacji
            = velmo::strToIntDef(QStringView(eCzas->text()), RQ1Interp::kDomyslnyCzas);
    // Item i sets bit i, so ticks at 0 and 2 give 1 + 4 = 5.
    std::uint32_t wk = 0;
    for (int i = 0; i < clWykorzystanie->count(); ++i)
        if (clWykorzystanie->item(i)->checkState() == Qt::Checked)
            wk |= 1u << i;
    info->Wykorzystanie = wk;
    // The name may have changed, and the grid on the left shows it.
    ModelInfo->ZmienionyWiersz(Wybrana);
}

// The reverse of FormaDoInformacji; with nothing selected it empties the fields and the actions
// grid.
void TORQ1EdInterp::informacjaDoFormy()
{
    const TRekInformacjaRQ1 *info = wybrana();
    eNazwa->setText(info ? info->Nazwa : QString());
    cbKomplet->setChecked(info && info->Komplet == 1);
    eCzas->setText(info ? QString::number(info->CzasKompletacji) : QString());
    // The shift binds tighter than &, so for 5 item 2 is ticked (5 >> 2 & 1 is 1) and item 1 is
    // not (5 >> 1 & 1 is 0).
    for (int i = 0; i < clWykorzystanie->count(); ++i)
        clWykorzystanie->item(i)->setCheckState(
                info && (info->Wykorzystanie >> i & 1u) ? Qt::Checked : Qt::Unchecked);
    ModelAkcji->Pokaz(info ? Wybrana : -1);
}

// The order matters: the form is stored under the old Wybrana, then the row changes, then the form
// is filled from the new one. Filling first would overwrite the pending values. A row out of range
// ends as no selection.
void TORQ1EdInterp::WybierzInformacje(int wiersz)
{
    FormaDoInformacji();
    Wybrana = wiersz >= 0 && wiersz < static_cast<int>(Dane.Informacje.size()) ? wiersz : -1;
    informacjaDoFormy();
    m_wybieranie = true;
    if (Wybrana >= 0)
        eInfo->selectRow(Wybrana);
    else
        eInfo->clearSelection();
    m_wybieranie = false;
}

void TORQ1EdInterp::zmianaAkcji()
{
    // Read before Przelicz, since the reset leaves no current row.
    const int wiersz = eAkcje->currentIndex().row();
    ModelAkcji->Przelicz();
    // Falls back to the last row when the old one is gone: deleting row 2 of three leaves two
    // rows, so min(2, 1) selects 1. Deleting the sole action selects the empty row 0.
    if (wiersz >= 0)
        eAkcje->selectRow(std::min(wiersz, ModelAkcji->rowCount() - 1));
    bZastosuj->setEnabled(true);
}

void TORQ1EdInterp::DodajInformacje()
{
    // The pending form goes in while Wybrana still points to its entry, and it stays stored even
    // if the name prompt is cancelled.
    FormaDoInformacji();
    const std::optional<QString> nazwa = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Podaj nazwę"), QString(), RQ1Interp::kDlugoscNazwy);
    if (!nazwa || nazwa->isEmpty())
        return;
    Dane.Informacje.push_back(RQ1Interp::NowaInformacja(*nazwa));
    // The view has to learn of the new row before WybierzInformacje can select it.
    ModelInfo->Przelicz();
    Wybrana = -1; // the form was stored above
    WybierzInformacje(static_cast<int>(Dane.Informacje.size()) - 1);
    bZastosuj->setEnabled(true);
}

void TORQ1EdInterp::UsunInformacje()
{
    if (!wybrana() || !Robocze::Potwierdz())
        return;
    Dane.Informacje.erase(Dane.Informacje.begin() + Wybrana);
    // The form still holds the deleted entry's values, and the next entry has moved into its row.
    // With Wybrana left as it was, the next store would write those values over that entry.
    Wybrana = -1;
    ModelInfo->Przelicz();
    informacjaDoFormy();
    bZastosuj->setEnabled(true);
}

void TORQ1EdInterp::DodajAkcje()
{
    if (!wybrana())
        return;
    TOWyborZListy lista(this);
    lista.setWindowTitle(QStringLiteral("Wybierz"));
    for (const std::uint16_t p : Dane.WolnePola(PolaMenu))
        lista.ListBox1->addItem(QString::number(p));
    lista.exec();
    const int wiersz = lista.ListBox1->currentRow();
    // An accepted list can still have no row chosen, which counts as a cancel too.
    if (lista.Wynik != 1 || wiersz < 0)
        return;
    const std::int32_t pole
            = velmo::strToIntDef(QStringView(lista.ListBox1->item(wiersz)->text()), 0);
    if (!Dane.DodajAkcje(Wybrana, pole))
        return;
    zmianaAkcji();
    const auto &akcje = wybrana()->Akcje;
    // Finds the new action by its ID instead of assuming that it went to the end of Akcje.
    for (std::size_t i = 0; i < akcje.size(); ++i)
        if (akcje[i].ID == pole)
            eAkcje->selectRow(static_cast<int>(i));
}

void TORQ1EdInterp::UsunAkcje()
{
    const int a = wybranaAkcja();
    if (a < 0 || !Robocze::Potwierdz())
        return;
    auto &akcje = wybrana()->Akcje;
    akcje.erase(akcje.begin() + a);
    zmianaAkcji();
}

void TORQ1EdInterp::UstalTyp()
{
    const int a = wybranaAkcja();
    if (a < 0)
        return;
    // The reference is held across the modal dialog, so nothing may alter Akcje until the type is
    // written.
    TRekAkcjaRQ1 &akcja = wybrana()->Akcje[static_cast<std::size_t>(a)];
    TORQ1EdInterp_SetTyp d(this);
    d.cbTyp->setCurrentIndex(akcja.Typ == RQ1Interp::kInt ? 1 : 0);
    // The size must be settled before the move, which centres the dialog on the cursor: 200 by 100
    // at (500, 400) starts at (400, 350).
    d.adjustSize();
    d.move(QCursor::pos() - QPoint(d.width() / 2, d.height() / 2));
    if (d.exec() != QDialog::Accepted)
        return;
    akcja.Typ = static_cast<std::uint8_t>(d.cbTyp->currentIndex());
    zmianaAkcji();
}

void TORQ1EdInterp::EdytujOpis()
{
    const int a = wybranaAkcja();
    if (a < 0)
        return;
    TRekAkcjaRQ1 &akcja = wybrana()->Akcje[static_cast<std::size_t>(a)];
    const std::optional<QString> t = TOWprowadzTekst::Zapytaj(this, QStringLiteral("Opis"),
                                                              akcja.Opis, RQ1Interp::kDlugoscOpisu);
    // No value means cancelled. An empty text is accepted here, whereas DodajInformacje refuses an
    // empty name.
    if (!t)
        return;
    akcja.Opis = RQ1Interp::PoprawnyOpis(*t);
    zmianaAkcji();
}

void TORQ1EdInterp::EdytujKodXML()
{
    const int a = wybranaAkcja();
    if (a < 0)
        return;
    TRekAkcjaRQ1 &akcja = wybrana()->Akcje[static_cast<std::size_t>(a)];
    const std::optional<QString> t = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Kod XML"), akcja.KodXML, RQ1Interp::kDlugoscKoduXML);
    if (!t)
        return;
    akcja.KodXML = t->left(RQ1Interp::kDlugoscKoduXML);
    zmianaAkcji();
}

void TORQ1EdInterp::poDwuklikuAkcji(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The edit methods work on the current row, so it is set before they are called. On the empty
    // row they find no action and return.
    eAkcje->selectRow(index.row());
    switch (index.column()) {
    case TModelAkcjiRQ1::kTyp:
        UstalTyp();
        break;
    case TModelAkcjiRQ1::kOpis:
        EdytujOpis();
        break;
    case TModelAkcjiRQ1::kKodXML:
        EdytujKodXML();
        break;
    // The ID column lands here, so a double click cannot change an action's field number.
    default:
        break;
    }
}

void TORQ1EdInterp::EdytujWyroznienia()
{
    TRekInformacjaRQ1 *info = wybrana();
    if (!info)
        return;
    TORQ1EdInterp_EdAlarms d(info->Nazwa, info->Wyroznienia, this);
    d.exec();
    if (d.Wynik != 1)
        return;
    // Taken only after Wynik 1, so a cancelled dialog puts nothing back.
    wybrana()->Wyroznienia = std::move(d.Wyroznienia);
    bZastosuj->setEnabled(true);
}

void TORQ1EdInterp::Zapisz()
{
    // The outcome is dropped, so bZastosuj keeps its state after a save from here.
    zapiszDoPliku();
}

bool TORQ1EdInterp::zapiszDoPliku()
{
    // the informations as they stand: the form's pending values are not taken here
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Podaj nazwę pliku"),
                                                    RQ1EdInterpOkno::kFiltr, QStringLiteral("vli"));
    // An empty name means that the choice was cancelled, which returns false like a failed write
    // but shows no message.
    if (plik.isEmpty())
        return false;
    const TWynikPlikuInterpretacji w = Dane.Zapisz(plik);
    if (!w.Ok)
        Robocze::Komunikat(w.Komunikat, QStringLiteral("Uwaga"));
    return w.Ok;
}

void TORQ1EdInterp::Zastosuj()
{
    // Puts the pending form values into Dane before the write, which zapiszDoPliku does not do
    // itself.
    FormaDoInformacji();
    // a cancelled or failed write leaves the changes unsaved, so the button stays
    if (zapiszDoPliku())
        bZastosuj->setEnabled(false);
}

void TORQ1EdInterp::Odczytaj()
{
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Podaj nazwę pliku"),
                                                    RQ1EdInterpOkno::kFiltr);
    if (plik.isEmpty())
        return;
    // Reading goes into a separate object, so a failed read leaves Dane, the grids and the form as
    // they were.
    TInterpretacjaRQ1 nowa;
    const TWynikPlikuInterpretacji w = nowa.Czytaj(plik);
    if (!w.Ok) {
        Robocze::Komunikat(w.Komunikat, QStringLiteral("Uwaga"));
        return;
    }
    Dane = std::move(nowa);
    Wybrana = -1; // the form belonged to the list just replaced
    ModelInfo->Przelicz();
    // Shows the first information at once; an empty list gives -1, which blanks the form and the
    // actions.
    WybierzInformacje(Dane.Informacje.empty() ? -1 : 0);
    bZastosuj->setEnabled(true);
}
