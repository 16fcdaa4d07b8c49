/*
 * Builds the order editor window and connects its widgets to the order logic, which holds the
 * order and works without knowing the widgets. User input goes from the widgets into the logic,
 * and the logic answers through a set of callbacks that write back into the widgets. Two table
 * sources read the same order, one for the stage list on the first page and one for the grid on
 * the second. Positions on the first page are computed by hand in two resize methods, the right
 * column from the panel's width and the lower left block from the visible height. Closing hides
 * the window; destroying it finishes the logic, which stores the drafts. At the end the window is
 * offered to the tracking hooks and the command windows as a single shared instance.
 */
#include "planning/ui/NW_EdycjaZlecenia.h"

#include "core/Cp1250.h"
#include "core/TextLines.h"
#include "maps/NW_MapaGoogle.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ui/LM_TimeAxis.h"
#include "planning/ui/NW_EdycjaZleceniaAlarmyOkno.h"
#include "platform/ProgramFolder.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "server/XMLDataBin.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one place that knows the current editor. A QPointer turns null by itself when the window is
// destroyed, so a caller never gets a dangling pointer, and the function-local static exists from
// the first call on, whatever the start-up order.
QPointer<TONW_EdycjaZlecenia> &instancja()
{
    static QPointer<TONW_EdycjaZlecenia> p;
    return p;
}

// The page host until the map pages come: there is no page, so every script is dropped.
class TMostBezStrony : public TExternalContainer
{
protected:
    void uruchom(const QString &) override {}
    void uruchomWiele(const QStringList &) override {}
};

// The captions of the stage model's columns, by the column's item id.
class TNaglowkiEtapow : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The section is the logical column, not its place on the screen, so "Nr" stays with the
    // number column after the grids move it to the front. A section outside 0 to 5 gives an empty
    // value; other roles and the vertical header go to the base class.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QIdentityProxyModel::headerData(section, o, role);
        static const char *const naglowki[]
                = {"Etap", "Tytuł", "Czas", "Adres", "Tolerancja", "Nr"};
        return section >= 0 && section < 6 ? QString::fromUtf8(naglowki[section]) : QVariant();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Aligned here and not in the source, so that the order data stays free of presentation;
        // the other roles and columns pass through unchanged.
        if (role == Qt::TextAlignmentRole && index.column() == TCommisionDataSource::kLp)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QIdentityProxyModel::data(index, role);
    }
};

QToolButton *maly(QWidget *rodzic, const char *nazwa, const QString &tekst,
                  const QString &podpowiedz = {}, int w = 22, int h = 22)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setFixedSize(w, h);
    return b;
}

QLabel *etykieta(QWidget *rodzic, const QString &tekst)
{
    auto *l = new QLabel(tekst, rodzic);
    l->adjustSize();
    return l;
}

QComboBox *lista(QWidget *rodzic, const char *nazwa, bool edytowalna)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    c->setEditable(edytowalna);
    // With NoInsert a text typed and confirmed with Enter is not added to the drop-down list,
    // which then holds just what the program put there.
    if (edytowalna)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The width of 300 is provisional, as the resize methods set the real one. The height is final:
// they read it back from the group and keep it, so a group that needs more room must get it here.
QGroupBox *grupa(QWidget *rodzic, const char *nazwa, const QString &tytul, int wysokosc)
{
    auto *g = new QGroupBox(tytul, rodzic);
    g->setObjectName(QString::fromLatin1(nazwa));
    g->resize(300, wysokosc);
    return g;
}

// The column widths of a grid by the column's item id: (minimum, width).
void kolumny(QTableView *v, std::initializer_list<std::pair<int, std::pair<int, int>>> k)
{
    v->horizontalHeader()->setMinimumSectionSize(20);
    // The id is the logical column, so each width stays with its column even when the column has
    // been moved to another place.
    for (const auto &[id, w] : k)
        v->setColumnWidth(id, w.second);
}

constexpr int kGora = 6;        // the top of both columns
constexpr int kSzerListy = 196; // the stage list's width
constexpr int kLewy = 6;        // the stage list's left

} // namespace

// The order of the steps matters. The store and the bridges come before the logic that uses them,
// the logic before the table sources that read its order, and the sources before the pages whose
// grids show them. The alarm part needs the built widgets, and the callbacks are connected before
// the loading at the end, which may already report to the window.
TONW_EdycjaZlecenia::TONW_EdycjaZlecenia(QWidget *owner,
                                         std::unique_ptr<TExternalContainer> mostMapy,
                                         std::unique_ptr<TExternalContainer> mostMapyEtapow,
                                         TNW_EdycjaZleceniaLogika::Uslugi uslugi,
                                         TMagazynZlecen *magazyn)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Set first, so Instancja() finds the window while the rest is still being built. A second
    // editor would take the place of the first here.
    instancja() = this;
    setObjectName(QStringLiteral("NW_EdycjaZlecenia"));
    setWindowTitle(QStringLiteral("Edycja zlecenia"));
    // Closing must not free the window: it is shown again later with its order, and its destructor
    // has work of its own to do.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1280, 860);

    // Without a store from the caller the window makes its own and owns it. With one given, the
    // caller keeps the ownership and must keep it alive as long as the window, because the logic
    // works on it by reference.
    if (!magazyn) {
        m_bin = std::make_unique<TOXMLDataBin>();
        m_magazynWlasny = std::make_unique<TMagazynXMLDataBin>(*m_bin);
        magazyn = m_magazynWlasny.get();
    }
    // the bridges of both browsers (the pages' events are attached with the map pages)
    m_mostMapy = mostMapy ? std::move(mostMapy) : std::make_unique<TMostBezStrony>();
    m_mostMapyEtapow
            = mostMapyEtapow ? std::move(mostMapyEtapow) : std::make_unique<TMostBezStrony>();
    // The logic gets plain pointers to the bridges while the window keeps owning them. An omitted
    // bridge was replaced above by one that drops its scripts, so neither pointer is null.
    m_logika = std::make_unique<TNW_EdycjaZleceniaLogika>(*magazyn, std::move(uslugi),
                                                          m_mostMapy.get(), m_mostMapyEtapow.get());
    TNW_EdycjaZleceniaLogika &l = *m_logika;
    // Two sources over one order, so each grid can be refreshed by itself: showing the stages page
    // again refreshes the first, while a change of the stage list refreshes both.
    m_zrodloEtapow = std::make_unique<TCommisionDataSource>(l.Zlecenie);
    m_zrodloListyEtapow = std::make_unique<TCommisionDataSource>(l.Zlecenie);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    CommisionPageControl = new QTabWidget(this);
    CommisionPageControl->setObjectName(QStringLiteral("CommisionPageControl"));
    lay->addWidget(CommisionPageControl);
    // The order page has to be added first: the window later sets the caption of tab 0 and returns
    // to tab 0, and means this page both times.
    budujStroneZlecenia();
    budujStroneEtapow();
    m_alarmy = std::make_unique<TNW_EdycjaZleceniaAlarmy>(*this, l);
    // sending an order stores and sends its alarms through the alarm part
    TWysylanieZlecenia::Uslugi wysylanie;
    // The lambda looks up m_alarmy when an order is sent, so it works with the alarm part the
    // window has at that moment. It hands back just the status of the result.
    wysylanie.wyslijAlarmy = [this] {
        return m_alarmy->WyslijAlarmy().Status;
    };
    l.UstawUslugiWysylania(std::move(wysylanie));
    podlaczWidok();
    podlaczEtapy();
    podlaczMapy();

    // creation in its order; the process-wide date format stays: every date text here is
    // written in its own fixed form
    l.UtworzFolderTemp();
    l.Optymalizacja = 50;
    CommisionPageControl->setTabText(0, l.Zlecenie.CommisionNo);
    l.MapaGotowa = l.MapaEtapowGotowa = false;
    // Loaded before the loop below fills the combo box from the list and before the stage list's
    // source gets a pointer to it.
    l.WczytajRodzajeEtapow();
    for (const TTypEtapu &t : l.TypyEtapow)
        ActivityLComboBox->addItem(t.Name);
    // Starts with the stage fields disabled. The call ends in the alarm part, so it cannot move
    // above the line that creates m_alarmy.
    WlaczEdycje(false);
    // The source gets the address of the logic's list, not a copy made here, so the list has to
    // stay in place while the source may use it.
    m_zrodloListyEtapow->UstawTypyEtapow(&l.TypyEtapow);
    l.UtworzFolderEdycji();
    l.WczytajOpcje();
    l.TrasaOczekuje = false;
    l.WczytajNiewyslane();
    l.WysylanieOczekuje = false;
    l.PokazPoZmianieMapy = false;
}

TONW_EdycjaZlecenia::~TONW_EdycjaZlecenia()
{
    // FormDestroy: the unsent order kept among the drafts, the drafts and the options written
    m_logika->Zakoncz();
    // The members, with them the table sources, are destroyed before QWidget deletes the child
    // grids. Detaching the grids first keeps them from following sources that are going away.
    ActivityGrid->setModel(nullptr);
    StagesGrid->setModel(nullptr);
    // Cleared only when it still names this window; a newer editor may have taken the place and
    // must stay reachable.
    if (instancja() == this)
        instancja() = nullptr;
}

// Gives null when no editor exists. It never creates one, so callers have to test the result.
TONW_EdycjaZlecenia *TONW_EdycjaZlecenia::Instancja()
{
    return instancja().data();
}

// --- building ---

void TONW_EdycjaZlecenia::budujStroneZlecenia()
{
    NewCommisionPage = new QWidget;
    NewCommisionPage->setObjectName(QStringLiteral("NewCommisionPage"));
    CommisionPageControl->addTab(NewCommisionPage, QStringLiteral("Nowe zlecenie"));
    auto *lay = new QHBoxLayout(NewCommisionPage);
    lay->setContentsMargins(0, 0, 0, 0);
    MainSplitter = new QSplitter(Qt::Horizontal, NewCommisionPage);
    MainSplitter->setObjectName(QStringLiteral("MainSplitter"));
    MainSplitter->setChildrenCollapsible(false);
    lay->addWidget(MainSplitter);

    // A plain sunken frame in the colour of an input field, which holds the place of the map in
    // the splitter.
    WebBrowser = new QFrame(MainSplitter);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setFrameShape(QFrame::StyledPanel);
    WebBrowser->setFrameShadow(QFrame::Sunken);
    WebBrowser->setAutoFillBackground(true);
    WebBrowser->setBackgroundRole(QPalette::Base);
    WebBrowser->setMinimumWidth(200);

    EditScrollBox = new QScrollArea(MainSplitter);
    EditScrollBox->setObjectName(QStringLiteral("EditScrollBox"));
    EditScrollBox->setWidgetResizable(true);
    EditScrollBox->setFrameShape(QFrame::NoFrame);
    // 520 pixels: the 500 the panel needs at least and 20 more, which leaves room for a vertical
    // scroll bar without cutting the panel.
    EditScrollBox->setMinimumWidth(500 + 20);
    EditPanel = new QWidget;
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    EditPanel->setMinimumWidth(500);
    EditScrollBox->setWidget(EditPanel);
    // Both are watched because they change separately. The panel's width decides the right column,
    // and the viewport's height decides where the lower left block stands. Dragging the splitter
    // changes them without resizing the window, so resizeEvent alone would miss it.
    EditPanel->installEventFilter(this);
    EditScrollBox->viewport()->installEventFilter(this);
    // Additional width goes to the map side; the edit side keeps its width until the user drags
    // the splitter.
    MainSplitter->setStretchFactor(0, 1);
    MainSplitter->setStretchFactor(1, 0);
    MainSplitter->setSizes({540, 800});

    budujKolumneLewa();
    budujKolumnePrawa();
}

// Creates the left column from top to bottom. The stage type box and its button get their final
// place here; the widgets below the list are placed by FormResize, which depends on the height.
void TONW_EdycjaZlecenia::budujKolumneLewa()
{
    QWidget *p = EditPanel;
    ActivityLComboBox = lista(p, "ActivityLComboBox", false);
    // The box is 170 wide and ends at 176. The button starts at 178 and ends at 202, level with
    // the right edge of the list below (6 + 196).
    ActivityLComboBox->setGeometry(kLewy, kGora, kSzerListy - 26, 24);
    AddStageBtn = maly(p, "AddStageBtn", QStringLiteral("+"), QStringLiteral("Dodaj etap"), 24, 24);
    AddStageBtn->move(kLewy + kSzerListy - 24, kGora);
    AddStageBtn->setEnabled(false); // until the order map is ready

    ActivityGrid = new QTableView(p);
    ActivityGrid->setObjectName(QStringLiteral("ActivityGrid"));
    auto *naglowki = new TNaglowkiEtapow(ActivityGrid);
    naglowki->setSourceModel(m_zrodloListyEtapow.get());
    ActivityGrid->setModel(naglowki);
    ActivityGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ActivityGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ActivityGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ActivityGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the viewport keeps its width when the stages outgrow the list; FormResize
    // computes the name column from that width.
    ActivityGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ActivityGrid->verticalHeader()->hide();
    ActivityGrid->verticalHeader()->setDefaultSectionSize(20);
    ActivityGrid->horizontalHeader()->setSectionsClickable(false);
    ActivityGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ActivityGrid->horizontalHeader()->setStretchLastSection(true);
    // Hides the columns from kTytul to kTolerancja as one run, so it relies on their ids being
    // consecutive. In this narrow list the stage name and its number remain visible.
    for (int c = TCommisionDataSource::kTytul; c <= TCommisionDataSource::kTolerancja; ++c)
        ActivityGrid->setColumnHidden(c, true);
    // moveSection takes visual positions. The id can be passed as one here because no section has
    // been moved yet and both numberings still agree; a second call with the same id would move
    // another column.
    ActivityGrid->horizontalHeader()->moveSection(TCommisionDataSource::kLp, 0);
    ActivityGrid->setColumnWidth(TCommisionDataSource::kLp, 28);
    ActivityGrid->setGeometry(kLewy, kGora + 28, kSzerListy, 300);
    ActivityGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActivityGrid->addAction(new QAction(QStringLiteral("Usuń"), ActivityGrid));

    // the order's name, vehicle, driver, drafts and commands below the list
    CommNameLbl = etykieta(p, QStringLiteral("Nazwa zlecenia"));
    CommNameTxt = new QLineEdit(p);
    CommNameTxt->setObjectName(QStringLiteral("CommNameTxt"));
    // textChanged also fires when the logic itself sets the name through nazwaZlecenia, so the
    // name comes back to UstawNazwe. It ends there, because setting an equal text emits nothing.
    connect(CommNameTxt, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_logika->UstawNazwe(t); });

    VehicleGroup = grupa(p, "VehicleGroup", QStringLiteral("Pojazd"), 68);
    VehicleTextEdit = new QLineEdit(VehicleGroup);
    VehicleTextEdit->setObjectName(QStringLiteral("VehicleTextEdit"));
    VehicleTextEdit->setReadOnly(true);
    VehicleTextEdit->setPlaceholderText(QStringLiteral("(wybierz pojazd)"));
    VehicleTextEdit->setCursor(Qt::PointingHandCursor);
    // The field is read-only and acts as a button: eventFilter catches the left mouse release on
    // it and opens the vehicle choice. The driver field below works in the same way.
    VehicleTextEdit->installEventFilter(this);
    TrailerLbl = new QLabel(VehicleGroup);
    TrailerLbl->setObjectName(QStringLiteral("TrailerLbl"));

    DriverGroup = grupa(p, "DriverGroup", QStringLiteral("Kierowca"), 50);
    DriverTextEdit = new QLineEdit(DriverGroup);
    DriverTextEdit->setObjectName(QStringLiteral("DriverTextEdit"));
    DriverTextEdit->setReadOnly(true);
    DriverTextEdit->setPlaceholderText(QStringLiteral("(wybierz kierowcę)"));
    DriverTextEdit->setCursor(Qt::PointingHandCursor);
    DriverTextEdit->installEventFilter(this);

    NotSentLbl = etykieta(p, QStringLiteral("Niewysłane zlecenia"));
    NotSentComboBox = lista(p, "NotSentComboBox", false);
    NotSentComboBox->setPlaceholderText(QStringLiteral("(wybierz zlecenie)"));
    // The activated signal comes from a choice by the user, not from a change by the program.
    // Refilling the list in the niewyslane callback therefore does not load a draft by accident.
    connect(NotSentComboBox, &QComboBox::activated, this,
            [this](int i) { NotSentComboBoxClick(i); });

    NewCommisionBtn = new QPushButton(QStringLiteral("Nowe"), p);
    NewCommisionBtn->setObjectName(QStringLiteral("NewCommisionBtn"));
    connect(NewCommisionBtn, &QPushButton::clicked, this, [this] { NewCommisionBtnClick(); });
    SaveBtn = new QPushButton(QStringLiteral("Zapisz"), p);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    SendBtn = new QPushButton(QStringLiteral("Wyślij"), p);
    SendBtn->setObjectName(QStringLiteral("SendBtn"));
    connect(SendBtn, &QPushButton::clicked, this, [this] { m_logika->SendBtnClick(); });
    LoadTemplateBtn
            = maly(p, "LoadTemplateBtn", QString(), QStringLiteral("Wczytaj szablon"), 28, 24);
    LoadTemplateBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(LoadTemplateBtn, &QToolButton::clicked, this, [this] { LoadTemplateBtnClick(); });
    SaveTemplateBtn
            = maly(p, "SaveTemplateBtn", QString(), QStringLiteral("Zapisz szablon"), 28, 24);
    SaveTemplateBtn->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(SaveTemplateBtn, &QToolButton::clicked, this, [this] { SaveTemplateBtnClick(); });
    MapBtn = maly(p, "MapBtn", QStringLiteral("Mapa"), QString(), 68, 24);
    MapBtn->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(MapBtn);
    ptvMapMit = menu->addAction(QStringLiteral("PTV"));
    GoogleMapMit = menu->addAction(QStringLiteral("Google"));
    for (QAction *a : {ptvMapMit, GoogleMapMit})
        a->setCheckable(true);
    MapBtn->setMenu(menu);
    SaveStageBtn = new QPushButton(QStringLiteral("Zapisz etap"), p);
    SaveStageBtn->setObjectName(QStringLiteral("SaveStageBtn"));
    // Stays hidden, yet it is still enabled and disabled with the other stage controls in
    // WlaczEdycje.
    SaveStageBtn->hide();
}

// Creates the groups of the right column. Controls with a fixed place get it here; those whose
// place or width follows the group get it in EditPanelResize. A new control that should stretch
// has to be added there too.
void TONW_EdycjaZlecenia::budujKolumnePrawa()
{
    QWidget *p = EditPanel;
    MsgGroup = grupa(p, "MsgGroup", QStringLiteral("Wiadomość"), 150);
    TitleLbl = etykieta(MsgGroup, QStringLiteral("Temat"));
    TitleLbl->move(8, 24);
    TitleComboBox = lista(MsgGroup, "TitleComboBox", true);
    LoadTextTemplateBtn = maly(MsgGroup, "LoadTextTemplateBtn", QString(),
                               QStringLiteral("Wczytaj szablon "), 18, 18);
    LoadTextTemplateBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    SaveTextTemplateBtn = maly(MsgGroup, "SaveTextTemplateBtn", QString(),
                               QStringLiteral("Zapisz szablon"), 18, 18);
    SaveTextTemplateBtn->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    MsgMemo = new QPlainTextEdit(MsgGroup);
    MsgMemo->setObjectName(QStringLiteral("MsgMemo"));

    AddressGroup = grupa(p, "AddressGroup", QStringLiteral("Miejsce"), 84);
    AddressLbl = etykieta(AddressGroup, QStringLiteral("Adres"));
    AddressComboBox = lista(AddressGroup, "AddressComboBox", true);
    ClientLbl = etykieta(AddressGroup, QStringLiteral("Klient"));
    ClientComboBox = lista(AddressGroup, "ClientComboBox", true);

    ArrivalGroup = grupa(p, "ArrivalGroup", QStringLiteral("Czas przybycia"), 56);
    auto *dzien = etykieta(ArrivalGroup, QStringLiteral("Dzień"));
    dzien->move(8, 28);
    ArrivalDateEdit = new QDateEdit(ArrivalGroup);
    ArrivalDateEdit->setObjectName(QStringLiteral("ArrivalDateEdit"));
    ArrivalDateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ArrivalDateEdit->setCalendarPopup(true);
    ArrivalDateEdit->setGeometry(48, 24, 110, 24);
    // Starts at the current day, taken from the program's own clock function and converted for Qt.
    ArrivalDateEdit->setDate(velmo::toQDateTime(velmo::now()).date());
    auto *godz = etykieta(ArrivalGroup, QStringLiteral("Godzina"));
    godz->move(172, 28);
    ArrivalTimeEdit = new QTimeEdit(ArrivalGroup);
    ArrivalTimeEdit->setObjectName(QStringLiteral("ArrivalTimeEdit"));
    ArrivalTimeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    ArrivalTimeEdit->setGeometry(228, 24, 64, 24);
    auto *tol = etykieta(ArrivalGroup, QStringLiteral("+/-"));
    tol->move(306, 28);
    ToleranceTimeEdit = new QTimeEdit(ArrivalGroup);
    ToleranceTimeEdit->setObjectName(QStringLiteral("ToleranceTimeEdit"));
    ToleranceTimeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    ToleranceTimeEdit->setGeometry(332, 24, 64, 24);

    NotifyGroup = grupa(p, "NotifyGroup", QStringLiteral("Powiadom"), 182);
    EmailComboBox = lista(NotifyGroup, "EmailComboBox", true);
    EmailComboBox->lineEdit()->setPlaceholderText(QStringLiteral("e-mail"));
    AddEmailBtn = maly(NotifyGroup, "AddEmailBtn", QStringLiteral("+"));
    RemoveEmailBtn = maly(NotifyGroup, "RemoveEmailBtn", QStringLiteral("-"));
    EmailListBox = new QListWidget(NotifyGroup);
    EmailListBox->setObjectName(QStringLiteral("EmailListBox"));
    PhoneNoComboBox = lista(NotifyGroup, "PhoneNoComboBox", true);
    PhoneNoComboBox->lineEdit()->setPlaceholderText(QStringLiteral("numer telefonu (SMS)"));
    AddSMSBtn = maly(NotifyGroup, "AddSMSBtn", QStringLiteral("+"));
    RemoveSMSBtn = maly(NotifyGroup, "RemoveSMSBtn", QStringLiteral("-"));
    SMSListBox = new QListWidget(NotifyGroup);
    SMSListBox->setObjectName(QStringLiteral("SMSListBox"));

    AttachmentsGroup = grupa(p, "AttachmentsGroup", QStringLiteral("Załączniki"), 86);
    AttachmentsList = new QListWidget(AttachmentsGroup);
    AttachmentsList->setObjectName(QStringLiteral("AttachmentsList"));
    AttachmentsList->setContextMenuPolicy(Qt::ActionsContextMenu);
    AttachmentsList->addAction(new QAction(QStringLiteral("Usuń"), AttachmentsList));
    AddAttachementBtn = maly(AttachmentsGroup, "AddAttachementBtn", QStringLiteral("+"),
                             QStringLiteral("Dodaj załącznik"));
    RemoveAttachmentBtn = maly(AttachmentsGroup, "RemoveAttachmentBtn", QStringLiteral("-"),
                               QStringLiteral("Usuń załącznik"));

    InputAlarmsGroup = grupa(p, "InputAlarmsGroup", QStringLiteral("Alarmy wejść"), 48);
    OpenDoorAlarmChk = new QCheckBox(QStringLiteral("Alarm otwarcia drzwi"), InputAlarmsGroup);
    OpenDoorAlarmChk->setObjectName(QStringLiteral("OpenDoorAlarmChk"));
    OpenDoorAlarmChk->move(8, 22);
    OpenDoorAlarmChk->adjustSize();

    TempAlarmsGroup = grupa(p, "TempAlarmsGroup", QStringLiteral("Alarmy temperatur"), 226);
    GlobalTempAlarmsChk = new QCheckBox(QStringLiteral("Rozdzielaj temperatury"), TempAlarmsGroup);
    GlobalTempAlarmsChk->setObjectName(QStringLiteral("GlobalTempAlarmsChk"));
    GlobalTempAlarmsChk->move(8, 24);
    GlobalTempAlarmsChk->adjustSize();
    const auto spin = [](QWidget *g, const QString &nazwa, int x, int y) {
        auto *s = new QSpinBox(g);
        s->setObjectName(nazwa);
        // The range belongs to both the common limits and the limits of the single thermometers,
        // as every temperature box is made by this lambda.
        s->setRange(-100, 100);
        s->setGeometry(x, y, 58, 22);
        return s;
    };
    etykieta(TempAlarmsGroup, QStringLiteral("Min"))->move(200, 26);
    GlobalMinTempSE = spin(TempAlarmsGroup, QStringLiteral("GlobalMinTempSE"), 228, 22);
    etykieta(TempAlarmsGroup, QStringLiteral("Maks."))->move(300, 26);
    GlobalMaxTempSE = spin(TempAlarmsGroup, QStringLiteral("GlobalMaxTempSE"), 338, 22);
    for (int k = 0; k < 6; ++k) {
        WierszTemperatury &w = Temperatury[std::size_t(k)];
        // Rows are 24 pixels apart and 22 high: the first starts at 50, the sixth at 170 and ends
        // at 192, just above the buttons at 194. A seventh row would need a taller group and lower
        // buttons.
        const int y = 50 + 24 * k;
        const auto nazwa = [k](const char *f) {
            // Object names count from 1 while the array counts from 0: k = 0 gives Temp_1_chk and
            // k = 5 gives Temp_6_chk.
            return QString::asprintf(f, k + 1);
        };
        w.Chk = new QCheckBox(TempAlarmsGroup);
        w.Chk->setObjectName(nazwa("Temp_%d_chk"));
        w.Chk->setChecked(true);
        w.Chk->move(8, y + 2);
        w.NameLbl = new QLabel(QStringLiteral("Termometr %1").arg(k + 1), TempAlarmsGroup);
        w.NameLbl->setObjectName(nazwa("Temp_%d_NameLbl"));
        w.NameLbl->setGeometry(30, y, 166, 22);
        w.MinLbl = etykieta(TempAlarmsGroup, QStringLiteral("Min"));
        w.MinLbl->setObjectName(nazwa("Temp_%d_MinLbl"));
        w.MinLbl->move(200, y + 4);
        w.MinSE = spin(TempAlarmsGroup, nazwa("Temp_%d_MinSE"), 228, y);
        w.MaxLbl = etykieta(TempAlarmsGroup, QStringLiteral("Maks."));
        w.MaxLbl->setObjectName(nazwa("Temp_%d_MaxLbl"));
        w.MaxLbl->move(300, y + 4);
        w.MaxSE = spin(TempAlarmsGroup, nazwa("Temp_%d_MaxSE"), 338, y);
    }
    SaveTempAlarmsBtn
            = new QPushButton(QStringLiteral("Zapisz alarmy temperatur"), TempAlarmsGroup);
    SaveTempAlarmsBtn->setObjectName(QStringLiteral("SaveTempAlarmsBtn"));
    SaveTempAlarmsBtn->adjustSize();
    SaveTempAlarmsBtn->move(8, 194);
    ClearTempAlarmsBtn = new QPushButton(QStringLiteral("Usuń alarmy temperatur"), TempAlarmsGroup);
    ClearTempAlarmsBtn->setObjectName(QStringLiteral("ClearTempAlarmsBtn"));
    ClearTempAlarmsBtn->adjustSize();
    // Starts 8 pixels after the first button, whose left edge is at 8. The first button must
    // already have its adjusted size, since its width depends on the font and the caption.
    ClearTempAlarmsBtn->move(SaveTempAlarmsBtn->width() + 16, 194);

    // the groups one under another; their widths follow the panel (EditPanelResize)
    int y = kGora;
    for (QGroupBox *g : {MsgGroup, AddressGroup, ArrivalGroup, NotifyGroup, AttachmentsGroup,
                         InputAlarmsGroup, TempAlarmsGroup}) {
        g->move(g->x(), y);
        y += g->height() + 4;
    }
    // With the heights above, the groups start at 6, 160, 248, 308, 494, 584 and 636, and the last
    // ends at 862. The minimum height becomes 870, so a lower window scrolls the panel instead of
    // squeezing the groups.
    EditPanel->setMinimumHeight(y + 4);
}

// Builds the second page: the stage grid on the left, and on the right the map above the time
// axis. Both splitters give additional room to the map, and no part can be dragged down to
// nothing.
void TONW_EdycjaZlecenia::budujStroneEtapow()
{
    StagesPage = new QWidget;
    StagesPage->setObjectName(QStringLiteral("StagesPage"));
    CommisionPageControl->addTab(StagesPage, QStringLiteral("Etapy"));
    auto *lay = new QHBoxLayout(StagesPage);
    lay->setContentsMargins(0, 0, 0, 0);
    StagesSplitter = new QSplitter(Qt::Horizontal, StagesPage);
    StagesSplitter->setObjectName(QStringLiteral("StagesSplitter"));
    StagesSplitter->setChildrenCollapsible(false);
    lay->addWidget(StagesSplitter);

    StagesLeftPanel = new QWidget(StagesSplitter);
    StagesLeftPanel->setObjectName(QStringLiteral("StagesLeftPanel"));
    auto *ll = new QVBoxLayout(StagesLeftPanel);
    ll->setContentsMargins(0, 0, 0, 0);
    StagesGrid = new QTableView(StagesLeftPanel);
    StagesGrid->setObjectName(QStringLiteral("StagesGrid"));
    auto *naglowki = new TNaglowkiEtapow(StagesGrid);
    naglowki->setSourceModel(m_zrodloEtapow.get());
    StagesGrid->setModel(naglowki);
    StagesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers); // read-only
    StagesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StagesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StagesGrid->verticalHeader()->hide();
    StagesGrid->verticalHeader()->setDefaultSectionSize(20);
    // Shows the number first, as in the stage list. The widths below are still given by the
    // logical ids, so they are not affected by the move.
    StagesGrid->horizontalHeader()->moveSection(TCommisionDataSource::kLp, 0);
    StagesGrid->horizontalHeader()->setMinimumSectionSize(20);
    kolumny(StagesGrid, {{TCommisionDataSource::kLp, {20, 28}},
                         {TCommisionDataSource::kNazwa, {60, 80}},
                         {TCommisionDataSource::kTytul, {60, 120}},
                         {TCommisionDataSource::kPrzyjazd, {60, 136}},
                         {TCommisionDataSource::kAdres, {80, 180}},
                         {TCommisionDataSource::kTolerancja, {40, 64}}});
    ll->addWidget(StagesGrid);

    RightPanel = new QSplitter(Qt::Vertical, StagesSplitter);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setChildrenCollapsible(false);
    StageWebBrowser = new QFrame(RightPanel);
    StageWebBrowser->setObjectName(QStringLiteral("StageWebBrowser"));
    StageWebBrowser->setFrameShape(QFrame::StyledPanel);
    StageWebBrowser->setFrameShadow(QFrame::Sunken);
    StageWebBrowser->setAutoFillBackground(true);
    StageWebBrowser->setBackgroundRole(QPalette::Base);
    TimePanel = new QWidget(RightPanel);
    TimePanel->setObjectName(QStringLiteral("TimePanel"));
    TimePanel->setMinimumHeight(70);
    OsCzasu = new velmo::TLM_TimeAxis(TimePanel);
    StagesSplitter->setSizes({433, 800});
    StagesSplitter->setStretchFactor(1, 1);
    RightPanel->setSizes({600, 121});
    RightPanel->setStretchFactor(0, 1);
    RightPanel->setStretchFactor(1, 0);
    // Connected after both pages were added. Adding the first tab makes it current and emits this
    // signal, which would otherwise reach the maps while the window is still half built.
    connect(CommisionPageControl, &QTabWidget::currentChanged, this,
            [this](int i) { CommisionPageControlChange(i); });
}

// Fills in the callbacks through which the logic changes the window. They capture this, which
// holds because the window owns the logic. m_alarmy and m_etapy are looked up when a callback
// runs, so they need to exist by then and not yet here.
void TONW_EdycjaZlecenia::podlaczWidok()
{
    TNW_EdycjaZleceniaLogika::Widok &w = m_logika->widok;
    w.podpisStrony = [this](const QString &t) {
        CommisionPageControl->setTabText(0, t);
    };
    w.tekstPojazdu = [this](const QString &t) {
        VehicleTextEdit->setText(t);
    };
    w.tekstKierowcy = [this](const QString &t) {
        DriverTextEdit->setText(t);
    };
    w.tekstPrzyczepy = [this](const QString &t) {
        TrailerLbl->setText(t);
    };
    w.nazwaZlecenia = [this](const QString &t) {
        CommNameTxt->setText(t);
        // Setting the text leaves the cursor at the end; moved to the start, a name longer than
        // the field shows its beginning.
        CommNameTxt->setCursorPosition(0);
    };
    // Keeps the selected row by its index, not by its text. With row 2 selected, a new list of
    // three keeps it, while a new list of two gives -1, which shows the placeholder.
    w.niewyslane = [this](const QStringList &l) {
        const int i = NotSentComboBox->currentIndex();
        NotSentComboBox->clear();
        NotSentComboBox->addItems(l);
        NotSentComboBox->setCurrentIndex(i < l.size() ? i : -1);
    };
    w.odswiezListeEtapow = [this] {
        // Both sources read the same order, so both are told; otherwise the grid on the other page
        // would keep showing the old stages.
        m_zrodloListyEtapow->Odswiez();
        m_zrodloEtapow->Odswiez();
    };
    w.fokusEtapu = [this](int i) {
        // A negative index means no stage. Clearing the selection leaves the current index in
        // place, so that is reset separately.
        if (i < 0) {
            ActivityGrid->clearSelection();
            ActivityGrid->setCurrentIndex({});
        } else {
            ActivityGrid->selectRow(i);
        }
    };
    w.wyczyscPolaEtapu = [this] {
        m_etapy->WyczyscPolaEtapu();
    };
    w.wlaczEdycje = [this](bool on) {
        WlaczEdycje(on);
    };
    w.wlaczDodawanieEtapu = [this](bool on) {
        AddStageBtn->setEnabled(on);
    };
    w.rodzajMapy = [this](int r) {
        // 0 ticks PTV and 1 ticks Google. The two actions are not in an exclusive group, so each
        // is set explicitly and any other value leaves both unticked.
        ptvMapMit->setChecked(r == 0);
        GoogleMapMit->setChecked(r == 1);
    };
    w.alarmyPojazdu = [this] {
        m_alarmy->PojazdZmieniony();
    };
}

// --- layout ---

void TONW_EdycjaZlecenia::EditPanelResize()
{
    const int cw = EditPanel->width();
    // QRect::right() is one less than the true edge, hence the + 1. The list ends at 202, so with
    // a gap of 4 the groups start at 206; in a panel 500 wide the message group gets 500 - 8 - 206
    // = 286.
    const int x0 = ActivityGrid->geometry().right() + 1 + 4;
    for (QGroupBox *g : {MsgGroup, AddressGroup, ArrivalGroup, NotifyGroup})
        g->setGeometry(x0, g->y(), cw - 8 - x0, g->height());
    AttachmentsGroup->setGeometry(x0, AttachmentsGroup->y(), cw - 4 - x0,
                                  AttachmentsGroup->height());
    // These take the width the message group was given just above, so this loop has to come after
    // the first one.
    for (QGroupBox *g : {InputAlarmsGroup, TempAlarmsGroup})
        g->setGeometry(x0, g->y(), MsgGroup->width(), g->height());

    // "Wiadomość": the title box, 8 pixels on the two template buttons 22 apart, the memo
    const int mw = MsgGroup->contentsRect().width();
    // The 52 on the right holds a gap of 8, the two buttons and a margin. With mw = 286 the box
    // runs from 52 to 234, the buttons stand at 242 and 264, and the second ends at 282.
    TitleComboBox->setGeometry(52, 20, mw - 52 - 52, 24);
    LoadTextTemplateBtn->move(TitleComboBox->geometry().right() + 1 + 8, 23);
    SaveTextTemplateBtn->move(LoadTextTemplateBtn->x() + 22, 23);
    MsgMemo->setGeometry(4, 50, mw - 8, MsgGroup->height() - 56);

    const int aw = AddressGroup->contentsRect().width();
    AddressLbl->move(8, 28);
    AddressComboBox->setGeometry(52, 22, aw - 8 - 52, 24);
    ClientLbl->move(8, 56);
    ClientComboBox->setGeometry(52, 50, aw - 8 - 52, 24);

    // "Powiadom": each box 68 pixels narrower than the group with its "+" and "-" in the gap,
    // its list under it in its width
    const int nw = NotifyGroup->contentsRect().width();
    // With nw = 286 the boxes are 218 wide and end at 226, "+" stands at 232 and "-" at 258,
    // ending at 280, which is 6 short of the edge.
    const int bw = nw - 68;
    EmailComboBox->setGeometry(8, 22, bw, 24);
    AddEmailBtn->move(8 + bw + 6, 23);
    RemoveEmailBtn->move(8 + bw + 32, 23);
    EmailListBox->setGeometry(8, 48, bw, 44);
    PhoneNoComboBox->setGeometry(8, 98, bw, 24);
    AddSMSBtn->move(8 + bw + 6, 99);
    RemoveSMSBtn->move(8 + bw + 32, 99);
    SMSListBox->setGeometry(8, 126, bw, 44);

    const int zw = AttachmentsGroup->contentsRect().width();
    AddAttachementBtn->move(8, 22);
    RemoveAttachmentBtn->move(34, 22);
    AttachmentsList->setGeometry(8, 48, zw - 4 - 8, AttachmentsGroup->height() - 54);
}

void TONW_EdycjaZlecenia::FormResize()
{
    // the lower block of the left column stands at the panel's bottom, or under the right
    // column's first groups when the panel is low
    // the lower block stands at the bottom of the visible part, so that the commands are at
    // hand when the right column is taller than the window
    const int h = std::min(EditPanel->height(), EditScrollBox->viewport()->height());
    // Below a height of 460 the block stops moving up, so the fields keep their distances and the
    // column is reached by scrolling. A visible height of 800 gives 792, and one of 300 still
    // gives 452.
    const int dol = std::max(h, 460) - 8;
    const int x = kLewy, w = kSzerListy;
    // From here y climbs from the bottom edge, each row placed above the one before. For dol = 792
    // the buttons start at 764, the templates at 734, the drafts at 706, the driver group at 632,
    // the vehicle group at 560 and the name field at 532.
    int y = dol - 28;
    // Three buttons of 62 with gaps of 5 fill the column exactly: 3 * 62 + 2 * 5 = 196.
    SaveBtn->setGeometry(x, y, 62, 26);
    SendBtn->setGeometry(x + 67, y, 62, 26);
    NewCommisionBtn->setGeometry(x + 134, y, 62, 26);
    y -= 30;
    LoadTemplateBtn->move(x, y);
    SaveTemplateBtn->move(x + 32, y);
    MapBtn->move(x + w - MapBtn->width(), y);
    y -= 28;
    NotSentComboBox->setGeometry(x, y, w, 24);
    NotSentLbl->move(x, y - 18);
    y -= 24;
    DriverGroup->setGeometry(x, y - DriverGroup->height(), w, DriverGroup->height());
    DriverTextEdit->setGeometry(8, 20, w - 16, 22);
    y = DriverGroup->y() - 4;
    VehicleGroup->setGeometry(x, y - VehicleGroup->height(), w, VehicleGroup->height());
    VehicleTextEdit->setGeometry(8, 20, w - 16, 22);
    TrailerLbl->setGeometry(8, 44, w - 16, 18);
    y = VehicleGroup->y() - 4;
    CommNameTxt->setGeometry(x, y - 24, w, 24);
    CommNameLbl->move(x, CommNameTxt->y() - 18);
    // the stage list reaches down to the order's name
    const int top = ActivityGrid->y();
    // Takes what is left between the fixed top and the name label, less a gap of 4, and never
    // under 60. For dol = 792 the label is at 514 and the list is 514 - 34 - 4 = 476 high. The
    // left edge and width do not change, so EditPanelResize can rely on them in either order.
    ActivityGrid->setGeometry(x, top, w, std::max(60, CommNameLbl->y() - top - 4));
    // The name column takes the viewport less the 28 pixels of the number column. It is set after
    // the new geometry, as it reads the viewport's width.
    ActivityGrid->setColumnWidth(TCommisionDataSource::kNazwa,
                                 ActivityGrid->viewport()->width() - 28);
}

void TONW_EdycjaZlecenia::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TONW_EdycjaZlecenia::eventFilter(QObject *watched, QEvent *event)
{
    // A resize is not consumed: the positions are updated and the event continues to the base
    // class, so the watched widgets still handle it themselves.
    if ((watched == EditPanel || watched == EditScrollBox->viewport())
        && event->type() == QEvent::Resize) {
        EditPanelResize();
        FormResize();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Returning true ends the mouse release here, so the read-only field does not handle it
        // after the dialog has closed. Other buttons go on to the field as usual.
        if (watched == VehicleTextEdit) {
            WybierzPojazd();
            return true;
        }
        if (watched == DriverTextEdit) {
            WybierzKierowce();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- operations ---

void TONW_EdycjaZlecenia::WybierzPojazd()
{
    // The chooser is a shared window created elsewhere; without it a click does nothing and the
    // order keeps its vehicle.
    if (!OWyborPojazdow2)
        return;
    // The chooser's data and the way to show it are passed separately, so the function can prepare
    // the data, run the dialog through the lambda and read the choice afterwards.
    const std::int32_t id
            = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    m_logika->WybranoPojazd(id);
}

void TONW_EdycjaZlecenia::WybierzKierowce()
{
    if (!OWyborZBazyXMLPojedynczy)
        return;
    // Filled with drivers at every opening, before it is shown. The dialog object outlives the
    // call, so the id and the name can be read from it once ShowModal has returned.
    OWyborZBazyXMLPojedynczy->WypelnijKierowcami();
    OWyborZBazyXMLPojedynczy->ShowModal();
    m_logika->WybranoKierowce(OWyborZBazyXMLPojedynczy->WybraneId(),
                              OWyborZBazyXMLPojedynczy->WybranaNazwa());
}

// Switches the controls for editing a stage, together with saving and sending. The order's name,
// vehicle, driver and drafts are not in the list and stay usable. The button that adds a stage has
// its own callback, because it waits for the map.
void TONW_EdycjaZlecenia::WlaczEdycje(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
                 MsgMemo, AddAttachementBtn, AddressComboBox, ClientComboBox, ArrivalDateEdit,
                 ArrivalTimeEdit, ToleranceTimeEdit, TitleComboBox, SaveBtn, SendBtn, SaveStageBtn,
                 LoadTextTemplateBtn, SaveTextTemplateBtn, EmailComboBox, PhoneNoComboBox})
        w->setEnabled(on);
    // the door box by the vehicle's door inputs and the stages, the temperature controls by its
    // thermometers
    m_alarmy->WlaczAlarmy();
}

// Brings the second page up to date from the order: first the grid, then the map, then the time
// axis. The stage list of the first page has its own source and is not touched.
void TONW_EdycjaZlecenia::OdswiezStroneEtapow()
{
    m_zrodloEtapow->Odswiez();
    m_logika->Mapy().RysujMapeEtapow();
    RysujOsCzasu();
}

void TONW_EdycjaZlecenia::RysujOsCzasu()
{
    // The qualified name is needed, because inside the class OsCzasu alone means the axis widget.
    // The function computes the range and the items from the order.
    const auto o = velmo::zlecenia::OsCzasu(m_logika->Zlecenie);
    // Without a result the axis is left as it is, with the items drawn last.
    if (!o)
        return;
    // The old items go first, since AddItem adds to those present and a repeated refresh would
    // otherwise show the stages twice.
    OsCzasu->ClearItems();
    OsCzasu->SetRange(o->Od, o->Do);
    for (const auto &e : o->Elementy)
        OsCzasu->AddItem(e.Tekst, e.Od, e.Do);
    OsCzasu->Paint();
}

// Lets the user pick a template file in the order's template folder, with mode 0 for loading and 1
// for saving. An empty text means that the dialog ended without a confirmed choice, and both
// callers then do nothing.
QString TONW_EdycjaZlecenia::wybierzSzablon(int tryb)
{
    TOSzablonyOpcjiExt d(this);
    d.UstawRozszerzenie(QStringLiteral("ini"));
    d.UstawKatalog(m_logika->FolderSzablonow());
    d.UstawKatalogPredefiniowanych(QString());
    d.Tryb = tryb;
    d.exec();
    return d.Wynik == 1 ? d.PlikWybranegoSzablonu() : QString();
}

void TONW_EdycjaZlecenia::LoadTemplateBtnClick()
{
    const QString plik = wybierzSzablon(0);
    if (!plik.isEmpty())
        m_logika->WczytajSzablonZlecenia(plik);
}

void TONW_EdycjaZlecenia::SaveTemplateBtnClick()
{
    const QString plik = wybierzSzablon(1);
    if (!plik.isEmpty())
        m_logika->ZapiszSzablonZlecenia(plik);
}

void TONW_EdycjaZlecenia::CommisionPageControlChange(int strona)
{
    // the PTV options to the ready pages, then "Etapy" refreshed when it became active
    m_logika->Mapy().ZmianaStrony(strona);
}

// --- lifecycle ---

// --- the tracking window's hand-over ---

void TONW_EdycjaZlecenia::UstawRodzajMapy(int rodzaj)
{
    m_logika->Mapy().UstawRodzajMapy(rodzaj);
    // The tick in the menu is set through the same callback the logic uses, so the meaning of the
    // numbers stays in one place. The test is needed because calling an empty std::function
    // throws.
    if (m_logika->widok.rodzajMapy)
        m_logika->widok.rodzajMapy(rodzaj);
}

void TONW_EdycjaZlecenia::UstawSzablonPTV(const QString &nazwa)
{
    m_logika->Mapy().UstawSzablonPojazdu(nazwa);
}

void TONW_EdycjaZlecenia::UstawOptymalizacjePTV(std::int32_t wartosc)
{
    m_logika->Mapy().UstawOptymalizacje(wartosc);
}

void TONW_EdycjaZlecenia::PierwszaStrona()
{
    CommisionPageControl->setCurrentIndex(0);
}

// The route is read as Latin-1 and the text as code page 1250, so Polish letters survive in the
// text. The logic expects the vehicle before the driver, the reverse of this signature. Both are
// plain integers, so the compiler would not notice a swap.
void TONW_EdycjaZlecenia::NoweZlecenieZTrasy(const QByteArray &trasa, const QByteArray &tekst,
                                             std::int32_t dystans, std::int32_t czas,
                                             std::int32_t kierowca, std::int32_t pojazd,
                                             double szer, double dl)
{
    m_logika->ZlecenieDoCelu(QString::fromLatin1(trasa), velmo::fromCp1250(tekst), dystans, czas,
                             pojazd, kierowca, float(szer), float(dl));
}

// Time comes before distance here, the other way round than in NoweZlecenieZTrasy, while the logic
// takes distance first in both cases. Vehicle and driver are swapped on the way as well, so check
// each position when changing the call.
void TONW_EdycjaZlecenia::TrasaZlecenia(const QByteArray &punkty, const QByteArray &etapy,
                                        const QString &szablon, std::int32_t kierowca,
                                        std::int32_t pojazd, std::int32_t czas,
                                        std::int32_t dystans)
{
    m_logika->ZlecenieZTrasy(QString::fromLatin1(punkty), QString::fromLatin1(etapy), dystans, czas,
                             pojazd, kierowca, szablon);
}

void TONW_EdycjaZlecenia::Pokaz()
{
    // show() alone would leave a minimized window minimized; showNormal brings it back. After that
    // it is raised and activated, as it may be open behind other windows.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// The work of the first showing, run once from showEvent: the place on the window bar and on the
// screen, the clients, the suggestions for three fields, and the maps. Opening the maps here means
// that an editor which was created but never shown does not open them.
void TONW_EdycjaZlecenia::FormShow()
{
    velmo::registerOnWindowBar(this, QStringLiteral("Edycja zleceń"), false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
    WczytajKlientow();
    using P = TNW_EdycjaZleceniaEtapy::Podpowiedzi;
    m_etapy->PodlaczPodpowiedzi(P::Tytuly, QStringLiteral("edycja\\zlecenia\\titles.txt"));
    m_etapy->PodlaczPodpowiedzi(P::Emaile, QStringLiteral("edycja\\zlecenia\\emails.txt"));
    m_etapy->PodlaczPodpowiedzi(P::Telefony, QStringLiteral("edycja\\zlecenia\\phoneNumbers.txt"));
    m_zrodloListyEtapow->Odswiez();
    // The list is empty when no stage types were loaded, and then there is no row to select.
    if (ActivityLComboBox->count() > 0)
        ActivityLComboBox->setCurrentIndex(0);
    m_logika->Mapy().OtworzMapy();
}

void TONW_EdycjaZlecenia::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is set before FormShow, so another show event arriving while it runs does not
    // repeat the first-time work. Later showings just put the window back on the bar, from which
    // closing removed it.
    if (!m_pokazane) {
        m_pokazane = true;
        FormShow();
    } else {
        velmo::registerOnWindowBar(this, QStringLiteral("Edycja zleceń"), false, kRodzajOkna);
    }
    // Done at every showing, because the controls have no layout manager and would otherwise stand
    // at their provisional places until the first resize.
    EditPanelResize();
    FormResize();
}

void TONW_EdycjaZlecenia::closeEvent(QCloseEvent *event)
{
    // FormClose: hidden, not freed
    velmo::unregisterFromWindowBar(this);
    // With deletion on close switched off, accepting the event just hides the window. The order
    // stays in memory, and the next showing takes the short path in showEvent.
    event->accept();
}

namespace velmo {

// Gives the tracking window its three ways to reach the editor: find it, get one, and free it. The
// caller may pass its own way to get an editor; an empty function selects the default.
void installOrderEditorHooks(std::function<TONW_EdycjaZlecenia *()> nowy)
{
    if (!nowy)
        nowy = []() -> TONW_EdycjaZlecenia * {
            // The default asks the main window for its permanent window of this name. The result
            // is null without a main window, and also when the window found is not of this class,
            // as qobject_cast then gives null.
            return OOGlowneVL ? qobject_cast<TONW_EdycjaZlecenia *>(
                           OOGlowneVL->OknoStale(QStringLiteral("TONW_EdycjaZlecenia")))
                              : nullptr;
        };
    sledzenie::THakiOkienNW &h = sledzenie::hakiOkienNW();
    // Looks up the present editor at each call and gives null if there is none; unlike the next
    // hook, it does not create one.
    h.edytorZlecenia = []() -> sledzenie::IEdytorZlecenia * {
        return TONW_EdycjaZlecenia::Instancja();
    };
    // The function is captured by value, because the hook is called long after this function has
    // returned and its parameter is gone.
    h.nowyEdytorZlecenia = [nowy]() -> sledzenie::IEdytorZlecenia * {
        return nowy();
    };
    // destruction keeps the current order among the drafts and writes them
    h.zwolnijEdytorZlecenia = [] {
        // Deleting null does nothing, so the hook may be called without an editor. After the
        // deletion Instancja() gives null and a new editor can be made.
        delete TONW_EdycjaZlecenia::Instancja();
    };
}

// Registers how the window is created when a command asks for it by its class name.
void registerOrderEditorWindow()
{
    registerCommandWindow(QStringLiteral("TONW_EdycjaZlecenia"), [](QWidget *owner) -> QWidget * {
        // An existing editor is returned as it is, with its order, and the owner passed in is then
        // not used. This keeps commands and the tracking hooks on the same window.
        if (TONW_EdycjaZlecenia *e = TONW_EdycjaZlecenia::Instancja())
            return e;
        return TONW_EdycjaZlecenia::ZMapami(owner);
    });
}

} // namespace velmo
