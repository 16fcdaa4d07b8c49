/*
 * Runs the interval report window, from the choice of vehicles and dates to the grid of intervals
 * and the summary. bWyznaczClick checks the input, locks the window and sends a request;
 * ZakonczPobieranie unlocks it, prepares one task a vehicle, computes and calls PokazWyniki.
 * Changed options or definitions go through ObliczPojazd, which reuses the kept tasks without a
 * new download. The grid and the summary view read Linie and Podsumowanie in place, so the grid is
 * detached before the lines change and the summary model is reset afterwards. Dialogs, choosers
 * and the sending are callable fields that the constructor fills with defaults.
 */
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"

#include "core/DateTime.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/PasekPostepuNowy.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/intervals/EV_RPrzedz_Zadanie.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"
#include "reporting/ui/intervals/WyborCBox.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/PasekOkien.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_FakturyTank.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <unordered_map>

using namespace EV_RPrzedz;

namespace {

// The literals hold Polish letters in UTF-8, which a Latin-1 conversion would spoil.
QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

// The summary page's cells, painted by the summary itself.
class TModelPodsumowania : public QAbstractTableModel
{
public:
    // Only a reference is kept and no cell is copied, so the view learns of a changed summary only
    // through Przeladuj.
    TModelPodsumowania(const TPodsumowanieOkresow &p, QObject *parent)
        : QAbstractTableModel(parent)
        , m_p(p)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_p.LiczbaWierszy();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_p.LiczbaKolumn();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The view calls this while painting and measuring, and an exception must not travel
        // through Qt's event handling. It therefore ends here as a cell text.
        try {
            return m_p.TekstKomorkiPodsumowania(index.column(), index.row()).Tekst;
        } catch (const std::exception &) {
            return QStringLiteral("error");
        }
    }
    // Call it after Podsumowanie has been cleared or rebuilt. The options may change the number of
    // rows and of columns at once, and a full reset makes the view ask for both again.
    void Przeladuj()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TPodsumowanieOkresow &m_p;
};

// Hands the whole cell to the summary, which knows its colours and fonts. The base class paint is
// not called, so the style adds no selection or focus marks of its own.
class TRysowaniePodsumowania : public QStyledItemDelegate
{
public:
    TRysowaniePodsumowania(const TPodsumowanieOkresow &p, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_p(p)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view uses one painter for many cells; without the save and restore a pen, font or
        // clip set for one cell would leak into the next.
        p->save();
        m_p.RysujKomorke(*p, option.rect, index.column(), index.row());
        p->restore();
    }

private:
    const TPodsumowanieOkresow &m_p;
};

} // namespace

TOEV_RaportPrzedzialow::TOEV_RaportPrzedzialow(QWidget *parent, const QString &folder)
    : QWidget(parent)
    , Nazwy(std::make_unique<TNazwyZCache>())
    , Definicje(nullptr, folder)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("OEV_RaportPrzedzialow"));
    setWindowTitle(t("Przedziały"));
    WyslijZadanie = [this](const EV_RaportOgolny::TZadanie &z, const std::function<void()> &f) {
        return EV_RaportOgolny::ZlecPobranie(z, this, f);
    };
    // Without the shared chooser window the result is -1, which ePojazdClick takes as a cancelled
    // choice, just as it takes the empty list of the chooser for many vehicles below.
    WybierzPojazd = [] {
        if (!OWyborPojazdow2)
            return std::int32_t(-1);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    auto *tlo = new velmo::GradientPanel(this);
    auto *zewn = new QVBoxLayout(this);
    zewn->setContentsMargins(0, 0, 0, 0);
    zewn->addWidget(tlo);
    auto *lay = new QVBoxLayout(tlo);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(6);

    auto *gora = new QHBoxLayout();
    gora->setSpacing(3);
    ePojazd = new QLineEdit(t("Wybierz pojazd"), tlo);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setMinimumWidth(200);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setToolTip(t("Wybierz pojazd"));
    {
        QFont f = ePojazd->font();
        f.setBold(true);
        ePojazd->setFont(f);
    }
    // QLineEdit has no clicked signal, so the read-only field opens the vehicle chooser from
    // eventFilter when a mouse button is released over it.
    ePojazd->installEventFilter(this);
    eOdD = new QDateEdit(tlo);
    eDoD = new QDateEdit(tlo);
    for (QDateEdit *d : {eOdD, eDoD}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    const auto przyciskIkony = [tlo](const char *nazwa, const char *ikona, const char *podpowiedz) {
        auto *b = new QToolButton(tlo);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(t(podpowiedz));
        b->setToolTip(t(podpowiedz));
        b->setIcon(QIcon(QStringLiteral(":/icons/rp/%1.svg").arg(QLatin1String(ikona))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(25, 25);
        return b;
    };
    bbKopiujWstawDaty = new QPushButton(QStringLiteral("…"), tlo);
    bbKopiujWstawDaty->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    bbKopiujWstawDaty->setToolTip(t("Kopiuj / wstaw przedział dat"));
    bbKopiujWstawDaty->setFixedSize(16, 25);
    ppKopiujWstawDaty = new QMenu(bbKopiujWstawDaty);
    ppKopiujWstawDaty->addAction(t("Kopiuj przedział dat"), this,
                                 &TOEV_RaportPrzedzialow::Kopiujprzedziadat1Click);
    ppKopiujWstawDaty->addAction(t("Wstaw przedział dat"), this,
                                 &TOEV_RaportPrzedzialow::Wstawprzedziadat1Click);
    connect(bbKopiujWstawDaty, &QPushButton::clicked, this, [this] {
        if (bWyznacz->isEnabled())
            ppKopiujWstawDaty->popup(QCursor::pos());
    });
    BitBtn6 = przyciskIkony("BitBtn6", "trasa_laduj", "Ładuj trasę");
    Button3 = przyciskIkony("Button3", "lokalizacja", "Wyznacz lokalizację pozycji");
    BitBtn5 = przyciskIkony("BitBtn5", "pomoc", "Pomoc");
    BitBtn1 = new QPushButton(t("Opcje"), tlo);
    BitBtn9 = new QPushButton(t("Określ przedziały"), tlo);
    BitBtn8 = new QPushButton(t("Tylko wybrane przedziały"), tlo);
    BitBtn7 = new QPushButton(t("Odczytaj szablon przedziałów"), tlo);
    BitBtn10 = new QPushButton(t("Zapisz szablon przedziałów"), tlo);
    for (QPushButton *b : {BitBtn1, BitBtn9, BitBtn8, BitBtn7, BitBtn10})
        b->setFixedHeight(25);
    cbIgnorujBraki = new QCheckBox(t("Ignoruj braki"), tlo);
    cbPrzelicz = new QCheckBox(t("Przelicz"), tlo);
    cbAutoPrzelicz = new QCheckBox(t("Automatycznie"), tlo);
    cbPominCache = new QCheckBox(t("Z serwera"), tlo);
    bWyznacz = new QPushButton(t("Wyznacz"), tlo);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    bWyznacz->setFixedHeight(25);
    bWyznacz->setMinimumWidth(90);
    {
        QFont f = bWyznacz->font();
        f.setBold(true);
        bWyznacz->setFont(f);
    }
    gora->addWidget(ePojazd);
    gora->addSpacing(6);
    gora->addWidget(eOdD);
    gora->addWidget(eDoD);
    gora->addWidget(bbKopiujWstawDaty);
    gora->addSpacing(8);
    gora->addWidget(BitBtn6);
    gora->addSpacing(6);
    gora->addWidget(BitBtn1);
    gora->addWidget(BitBtn9);
    gora->addWidget(BitBtn8);
    gora->addWidget(BitBtn7);
    gora->addWidget(BitBtn10);
    dodajPrzyciskiWyjscia(tlo, gora);
    gora->addSpacing(6);
    gora->addWidget(Button3);
    gora->addSpacing(6);
    gora->addWidget(BitBtn5);
    gora->addStretch(1);
    gora->addWidget(bWyznacz);
    lay->addLayout(gora);
    // the run's check boxes in a row from the right, ending under the left edge of "Wyznacz"
    auto *dol = new QHBoxLayout();
    dol->setSpacing(5);
    dol->addStretch(1);
    for (QCheckBox *b : {cbIgnorujBraki, cbPrzelicz, cbAutoPrzelicz, cbPominCache})
        dol->addWidget(b);
    // The gap is a fixed figure that goes with the 90 pixel minimum width of bWyznacz; when one
    // changes, the other has to follow.
    dol->addSpacing(94);
    lay->addLayout(dol);
    {
        // "Z serwera" and "Automatycznie" by the option "Nie używaj cache metadanych"
        EV_RaportOgolny::TPolaWyboru pola;
        // Without oglowny the option counts as not set.
        const EV_RaportOgolny::TWygladPol w
                = EV_RaportOgolny::WygladPol(oglowny && oglowny->OpcjeZaaw.BrakCacheEV(), pola);
        cbPominCache->setVisible(w.ZSerweraWidoczne);
        cbPominCache->setEnabled(w.ZSerweraDostepne);
        cbAutoPrzelicz->setVisible(w.AutomatycznieWidoczne);
    }

    pp1 = new QTabWidget(tlo);
    Ekran = new TSiatkaPrzedzialow(pp1);
    EkranPods = new QTableView(pp1);
    auto *model = new TModelPodsumowania(Podsumowanie, EkranPods);
    EkranPods->setModel(model);
    EkranPods->setItemDelegate(new TRysowaniePodsumowania(Podsumowanie, EkranPods));
    EkranPods->horizontalHeader()->hide();
    EkranPods->verticalHeader()->hide();
    EkranPods->setShowGrid(false);
    // The order of the two tabs is a rule: the output code reads index 1 as the summary and
    // switches pages by passing the page enumerators to setCurrentIndex.
    pp1->addTab(Ekran, t("Szczegóły"));
    pp1->addTab(EkranPods, t("Podsumowanie"));
    lay->addWidget(pp1, 1);

    // Both dialogs live as long as the window. Opcje is more than a dialog: its check boxes are
    // the store of the report's options, and OpcjeRaportu reads them at each call.
    Opcje = new TOEV_RpPrzedzOpcje(this);
    WyborDefinicji = new TOWyborCBox(this);
    // The callers ignore how the dialog was run and look at result() or Wynik afterwards, so a
    // replacement for this function has to leave these set in the dialog itself.
    PokazDialog = [](QDialog &d) {
        d.exec();
    };
    connect(BitBtn8, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn8Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn7Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn10Click);
    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::bWyznaczClick);
    connect(BitBtn9, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn9Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn1Click);

    // the grid: the right button picks the current line, its menu acts on it; a double click
    PopupMenu1 = new QMenu(Ekran);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pokaraporteksploatacji1
            = PopupMenu1->addAction(t("Pokaż raport eksploatacji"), this,
                                    &TOEV_RaportPrzedzialow::Pokaraporteksploatacji1Click);
    Pokatraspojazdu1 = PopupMenu1->addAction(t("Pokaż trasę pojazdu"), this,
                                             &TOEV_RaportPrzedzialow::Pokatraspojazdu1Click);
    Dodajdoautoraportw1 = PopupMenu1->addAction(t("Dodaj do autoraportów"), this,
                                                &TOEV_RaportPrzedzialow::Dodajdoautoraportw1Click);
    // In a scroll area the mouse presses arrive at the viewport, not at the grid widget, so the
    // filter has to sit there.
    Ekran->viewport()->installEventFilter(this);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    // The press has already gone through eventFilter and set BiezacaLinia, so a click beside the
    // lines opens no menu. For a scroll area the point is given in viewport coordinates, hence the
    // viewport's mapToGlobal.
    connect(Ekran, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (BiezacaLinia >= 0 && bWyznacz->isEnabled())
            PopupMenu1->popup(Ekran->viewport()->mapToGlobal(p));
    });
    connect(Ekran, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row()); });
    connect(Button3, &QToolButton::clicked, this, &TOEV_RaportPrzedzialow::Button3Click);
    connect(BitBtn6, &QToolButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn6Click);
    connect(BitBtn5, &QToolButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn5Click);
    EdytujUwageDialog = [this](const TUwagaWiersza &u) {
        return EdytujUwageWiersza(this, kRodzajUwag, u);
    };
    PokazRaportEksploatacji
            = [](std::int32_t id, const QString &tekst, TDateTime od, TDateTime doKonca) {
                  // The operation report window is created on first use and then shared, so a
                  // later call refills the same window.
                  if (!ORaportOgolny)
                      ORaportOgolny = new TOEV_RaportOgolny(OOGlowneVL);
                  ORaportOgolny->UstawOkres(od, doKonca);
                  ORaportOgolny->UstawPojazd(id);
                  ORaportOgolny->ePojazd()->setText(tekst);
                  ORaportOgolny->ePojazd()->setCursorPosition(0);
                  // The check comes after the period and vehicle are set: with the function
                  // inactive the report window is already filled in for this line, but it is not
                  // shown or computed from here.
                  if (!velmo::CzyFunkcjaAktywna(13))
                      return;
                  ORaportOgolny->show();
                  ORaportOgolny->raise();
                  ORaportOgolny->bWyznaczClick();
                  ORaportOgolny->OdswiezWidoki();
              };
    UslugiAdresow = EV_RPrzedz::UslugiDomyslne();
    WyborZrodlaAdresow = &EV_RPrzedz::ZrodloAdresowLokalizacji;
    WybierzTrase = [] {
        if (!OWyborZBazyPojedynczy)
            return std::int32_t(-1);
        TOWyborZBazyPojedynczy &w = *OWyborZBazyPojedynczy;
        // The chooser is shared with other queries, so it is closed and given its query, name
        // column and an empty choice anew. Without the reset to -1, leaving it with nothing picked
        // would return the id of an earlier choice.
        w.Zamknij();
        w.UstawPolaczenie();
        w.Zapytanie = {QStringLiteral("SELECT TS_ID, TS_Nazwa FROM Trasy")};
        w.KolumnaNazwy = QStringLiteral("TS_Nazwa");
        w.WybraneId = -1;
        w.WybranaNazwa.clear();
        w.Otworz();
        w.Wybierz();
        const std::int32_t id = w.WybraneId;
        w.Zamknij();
        return id;
    };

    // the sample heading before the first computation
    m_wzorDef.NZ = t("Przedział");
    m_wzorDef.KT = velmo::kolorRGB(207, 0, 67);
    m_wzorDef.KN = velmo::kolorRGB(255, 255, 255);
    auto wzor = std::make_unique<TRekPrzedzial>();
    wzor->Definicja = &m_wzorDef;
    wzor->Numer = 1;
    // The line holds a plain pointer to a row that m_wzor owns, and the row points to m_wzorDef,
    // so both must outlive the line. After the move wzor is null, which is why the address is
    // taken from m_wzor. EkranMouseDown knows the sample by this same address and refuses to make
    // it current.
    m_wzor.push_back(std::move(wzor));
    TLiniaPrzedzialu l;
    l.Wiersz = m_wzor.front().get();
    Linie.push_back(l);
    Ekran->UstawLinie(&Linie, true);

    cbIgnorujBraki->setChecked(EV_RaportOgolny::CzytajIgnorujBraki());
    const TDateTime teraz = velmo::now();
    const QDate dzis = velmo::toQDateTime(teraz).date();
    // The period starts on this week's Monday. dayOfWeek gives 1 for Monday to 7 for Sunday, so on
    // a Thursday (4) the step is 1 - 4 = -3 days, and on a Monday it is 0.
    eOdD->setDate(dzis.addDays(1 - dzis.dayOfWeek()));
    eDoD->setDate(dzis);
    Robocze::UstawGradientyFormy(this);
    resize(1200, 600);
}

// The grid is a child widget and is deleted by the base class only after the members, Linie among
// them, are gone. Detaching it here keeps it from holding a pointer to a destroyed list.
TOEV_RaportPrzedzialow::~TOEV_RaportPrzedzialow()
{
    Ekran->UstawLinie(nullptr, true);
}

// The options are rebuilt from the check boxes on every call: box i becomes byte i of the record,
// so with only box 2 ticked, byte 2 is 1 and the others 0. The order of the boxes in Opcje must
// therefore match the layout of TRekOpcjePrzedz.
TRekOpcjePrzedz TOEV_RaportPrzedzialow::OpcjeRaportu() const
{
    QByteArray b(TRekOpcjePrzedz::kRozmiar, '\0');
    for (int i = 0; i < TRekOpcjePrzedz::kRozmiar; ++i)
        b[i] = Opcje->Zaznaczone(i) ? 1 : 0;
    TRekOpcjePrzedz o;
    o.ustawBajty(b);
    return o;
}

// The mode is not stored anywhere; it follows from the options and the number of chosen vehicles,
// so it can change as soon as either of them does.
bool TOEV_RaportPrzedzialow::TrybJednegoPojazdu() const
{
    return EV_RPrzedz::TrybJednegoPojazdu(OpcjeRaportu(), int(Pojazdy.size()));
}

// Sets the single vehicle only and leaves the list Pojazdy as it was. Without the cache the field
// shows the id in place of the name.
void TOEV_RaportPrzedzialow::UstawPojazd(std::int32_t id)
{
    IdPojazdu = id;
    ePojazd->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id));
}

// An empty list changes nothing. With the many-vehicles option off, {5, 8} selects vehicle 5 and
// Pojazdy keeps its old content; with it on, both are kept and the field shows the count 2. A list
// of one also sets IdPojazdu, so the field can show the name.
void TOEV_RaportPrzedzialow::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    if (ids.empty())
        return;
    if (!OpcjeRaportu().przelacznik(TRekOpcjePrzedz::WielePoj)) {
        UstawPojazd(ids.front());
        return;
    }
    Pojazdy = ids;
    if (ids.size() == 1)
        UstawPojazd(ids.front());
    else
        ePojazd->setText(t("Ilość wybranych: ") + QString::number(ids.size()));
}

TDateTime TOEV_RaportPrzedzialow::Od() const
{
    return velmo::fromQDate(eOdD->date());
}

// This is midnight at the start of the last day, although that day belongs to the period. Code
// that needs the day's end adds the time itself, as Kopiujprzedziadat1Click does.
TDateTime TOEV_RaportPrzedzialow::Do() const
{
    return velmo::fromQDate(eDoD->date());
}

// Only the dates are kept; a time of day in either argument is dropped.
void TOEV_RaportPrzedzialow::UstawOkres(TDateTime od, TDateTime doKonca)
{
    eOdD->setDate(velmo::toQDateTime(od).date());
    eDoD->setDate(velmo::toQDateTime(doKonca).date());
}

bool TOEV_RaportPrzedzialow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease)
        ePojazdClick();
    if (watched == Ekran->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::RightButton) {
            // Cleared first, because EkranMouseDown leaves the old value for a row it does not
            // accept. A press below the last line, where rowAt gives -1, would otherwise open the
            // menu for the line picked before.
            BiezacaLinia = -1;
            EkranMouseDown(Ekran->rowAt(int(m->position().y())));
        }
    }
    // The events are watched, not consumed, so the grid and the field still do their own handling.
    return QWidget::eventFilter(watched, event);
}

// The order matters: the grid lets go of the lines first, then the lines go, then the computed
// rows they point to. Emptying m_zadania also makes ObliczPojazd do nothing until the next
// download.
void TOEV_RaportPrzedzialow::wyczyscWyniki()
{
    Ekran->UstawLinie(nullptr, true);
    Linie.clear();
    Obliczenia.WyczyscWyniki();
    Podsumowanie.WyczyscPodsumowanie();
    Podsumowanie.WyczyscOkresy();
    m_zadania.clear();
    BiezacaLinia = -1;
    Ekran->UstawLinie(&Linie, true);
    static_cast<TModelPodsumowania *>(EkranPods->model())->Przeladuj();
}

void TOEV_RaportPrzedzialow::ePojazdClick()
{
    if (!bWyznacz->isEnabled())
        return;
    if (OpcjeRaportu().przelacznik(TRekOpcjePrzedz::WielePoj)) {
        const std::vector<std::int32_t> ids
                = WybierzPojazdy ? WybierzPojazdy(Pojazdy) : std::vector<std::int32_t>{};
        if (ids.empty())
            return;
        // The old results are dropped only once there is a choice; a cancelled chooser leaves the
        // window as it was.
        wyczyscWyniki();
        UstawPojazdy(ids);
    } else {
        const std::int32_t id = WybierzPojazd ? WybierzPojazd() : -1;
        if (id < 0)
            return;
        wyczyscWyniki();
        UstawPojazd(id);
    }
}

// The enabled state of bWyznacz doubles as the busy flag: the click handlers here and in the
// output code test it and return while a request is under way. Disabling the button for another
// reason would block them too.
void TOEV_RaportPrzedzialow::blokujWyznacz(bool blokuj)
{
    bWyznacz->setEnabled(!blokuj);
    cbPrzelicz->setEnabled(!blokuj);
}

// Only starts the work. The results appear later, when the callback reaches ZakonczPobieranie,
// which also takes the lock off. Input that SprawdzZadanie rejects ends with a message before
// anything is locked.
void TOEV_RaportPrzedzialow::bWyznaczClick()
{
    const bool jeden = TrybJednegoPojazdu();
    const QString blad = SprawdzZadanie(jeden, IdPojazdu, Pojazdy.size(), Od(), Do());
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, t("Uwaga"));
        return;
    }
    blokujWyznacz(true);
    std::vector<std::int32_t> sns;
    const auto sn = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    if (jeden)
        sns.push_back(sn(IdPojazdu));
    else
        for (std::int32_t id : Pojazdy)
            sns.push_back(sn(id));
    const bool nieprzeliczaj = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    const EV_RaportOgolny::TZadanie z
            = ZbudujZadanie(jeden, sns, Od(), Do(), cbPrzelicz->isChecked(), nieprzeliczaj);
    // The data may arrive after the window has been destroyed. The guarded pointer is then null
    // and the callback does nothing, where a captured this would dangle.
    QPointer<TOEV_RaportPrzedzialow> self(this);
    WyslijZadanie(z, [self] {
        if (self)
            self->ZakonczPobieranie();
    });
    // The request already carries the tick, so it is taken off here and holds for one run only.
    cbPrzelicz->setChecked(false);
}

EV_RPrzedz::TUstawieniaObliczen TOEV_RaportPrzedzialow::ustawienia() const
{
    TUstawieniaObliczen u;
    // The options of the operation report are read anew for each computation, so a change made
    // there counts from the next one on.
    velmo::OperationReportOptions o;
    o.Wczytaj();
    u.OpcjeROgol = o.Rekord;
    u.PierwszyDzien = Od();
    u.OstatniDzien = Do();
    return u;
}

std::vector<TZadaniePojazdu> TOEV_RaportPrzedzialow::zadania(const TUstawieniaObliczen &u)
{
    // Loaded once and lent by pointer to the preparation of each vehicle; the object ends with
    // this method.
    TOBXML_FakTank faktury;
    faktury.Wczytaj();
    std::vector<TZadaniePojazdu> out;
    if (TrybJednegoPojazdu())
        out.push_back(PrzygotujZadanie(IdPojazdu, u, nullptr, &faktury));
    else
        for (std::int32_t id : Pojazdy)
            out.push_back(PrzygotujZadanie(id, u, nullptr, &faktury));
    return out;
}

void TOEV_RaportPrzedzialow::ZakonczPobieranie()
{
    // the done flag is set however the completion ends
    struct Koniec
    {
        TOEV_RaportPrzedzialow *o;
        ~Koniec() { o->Zakonczono = true; }
    } koniec{this};
    blokujWyznacz(false);
    // The tick has to be stored before oblicz runs, since oblicz sets the box again from the
    // stored value and would otherwise undo what the user chose.
    if (oglowny)
        oglowny->ZapiszIgnorujBraki(cbIgnorujBraki->isChecked());
    // A last day in the future is moved back to today. This has to come before ustawienia, which
    // takes the period from the date fields; with the field on the 12th and today the 10th, the
    // computation ends on the 10th.
    const TDateTime teraz = velmo::now();
    if (velmo::dayNumber(Do()) > velmo::dayNumber(teraz))
        eDoD->setDate(velmo::toQDateTime(teraz).date());
    wczytajDefinicjeObliczenia();
    const TUstawieniaObliczen u = ustawienia();
    m_zadania = zadania(u);
    oblicz(u);
    // Like the tick in cbPrzelicz, these two hold for one run.
    cbAutoPrzelicz->setChecked(false);
    cbPominCache->setChecked(false);
    PokazWyniki();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

// Used after a change of options, definitions or selection. The tasks of the last download are
// kept, so an empty m_zadania means that there is nothing to compute again yet.
void TOEV_RaportPrzedzialow::ObliczPojazd()
{
    if (m_zadania.empty())
        return;
    // the rows again from the day cache, every vehicle over its own events
    oblicz(ustawienia());
    PokazWyniki();
}

void TOEV_RaportPrzedzialow::oblicz(const TUstawieniaObliczen &u)
{
    // "Ignoruj braki" as the reports share it: read again by every computation
    cbIgnorujBraki->setChecked(EV_RaportOgolny::CzytajIgnorujBraki());
    TOEV_Odczyt czytnik;
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
    // the shared waiting window, one stage of a step a vehicle (unless the download shows it),
    // hidden however the computation ends; the window keeps painting meanwhile
    TOProgressBar *pasek = OProgressBar;
    // A bar that is already shown keeps its stages and steps and is only moved on. For a new one
    // the number of steps is at least 1, even with no tasks.
    if (pasek && !pasek->Pokazany) {
        pasek->UstawLiczbeEtapow(1);
        pasek->UstawLiczbeKrokow(std::max<int>(1, int(m_zadania.size())));
        pasek->Pokaz();
    }
    // Created before the cursor changes, so a return or an exception from here on restores the
    // cursor and hides the bar, also one that was already shown on entry.
    struct Sprzatanie
    {
        TOProgressBar *pasek;
        ~Sprzatanie()
        {
            Robocze::KursorDomyslny();
            if (pasek)
                pasek->Ukryj();
        }
    } sprzatanie{pasek};
    Robocze::KursorCzekaj();
    // A stop request left over from an earlier run would end this one at once.
    if (oglowny)
        oglowny->Przerwij = false;
    int poprzednie = 0;
    TObliczeniaPrzedzialow::TParametry p;
    p.Przerwij = [] {
        return oglowny && oglowny->Przerwij.load();
    };
    // The bar is brought up to the number of finished vehicles: after 1, a report of 3 makes two
    // steps, and a repeated 3 makes none. The caption names the last finished vehicle, at index
    // gotowe - 1, and the range check covers a report of 0.
    p.Postep = [this, pasek, &poprzednie](int gotowe, int) {
        if (pasek) {
            for (; poprzednie < gotowe; ++poprzednie)
                pasek->Krok();
            if (gotowe > 0 && std::size_t(gotowe) <= m_zadania.size())
                pasek->UstawOpis(m_zadania[std::size_t(gotowe - 1)].NazwaPojazdu);
        }
        ++Postepy;
        // Lets the window repaint but holds back clicks and keys. bWyznacz is enabled at this
        // point, so a click let through could start another computation inside this one and
        // replace the tasks being worked on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    Obliczenia.Oblicz(m_zadania, indeks, Definicje, Wybor, u, *Nazwy, p);
    // Done here, before PokazWyniki builds the lines from the same rows.
    if (OpcjeRaportu().przelacznik(TRekOpcjePrzedz::AutoAdres))
        wyznaczAdresy();
}

// Turns the computed rows into what both pages show. The notes are read after the lines are built,
// since they are attached to lines, and before the grid gets them. The summary is computed first,
// then its rows are built by the options, and only then the model is reset and the columns
// measured.
void TOEV_RaportPrzedzialow::PokazWyniki()
{
    const TRekOpcjePrzedz o = OpcjeRaportu();
    // the fuel data of each vehicle's events, for its rows' lines
    std::unordered_map<std::int32_t, TDanePaliwa> paliwo;
    for (const auto &w : Obliczenia.Pojazdy)
        paliwo[w->IdPojazdu] = {w->Flagi[6], w->Flagi[7]};
    // The grid reads Linie through a pointer, so it must not see the list while BudujLinie fills
    // it again.
    Ekran->UstawLinie(nullptr, true);
    BiezacaLinia = -1;
    BudujLinie(
            Obliczenia.Przedzialy, o, [&](const TRekPrzedzial &r) { return paliwo[r.IdPojazdu]; },
            Linie);
    WczytajUwagi();
    Ekran->UstawLinie(&Linie, TrybJednegoPojazdu());
    Podsumowanie.ObliczPodsumowanieOkresow(Obliczenia.Przedzialy, Od(), Do());
    Podsumowanie.BudujWierszePodsumowania(o);
    static_cast<TModelPodsumowania *>(EkranPods->model())->Przeladuj();
    dopasujKolumnyPodsumowania();
}

// Needs the summary's rows and the real width of the view, so it runs after each new result and
// again when the window is shown. The widths depend on the texts and on the space in the viewport.
void TOEV_RaportPrzedzialow::dopasujKolumnyPodsumowania()
{
    PomoceEV::Siatka s;
    s.kolumny = Podsumowanie.LiczbaKolumn();
    s.wiersze = Podsumowanie.LiczbaWierszy();
    s.szerokosc = EkranPods->viewport()->width();
    s.czcionka = EkranPods->font();
    const std::vector<int> szerokosci = PomoceEV::DopasujSzerokosciKolumn(
            s, -1, [this](int kolumna, int wiersz, QString &tekst, int &rozmiar) {
                try {
                    const TKomorkaPodsumowania k
                            = Podsumowanie.TekstKomorkiPodsumowania(kolumna, wiersz);
                    tekst = k.Tekst;
                    rozmiar = k.Rozmiar;
                } catch (const std::exception &) {
                    // The same text as the model shows for a failing cell, so the measured width
                    // fits what is painted.
                    tekst = QStringLiteral("error");
                }
            });
    for (int i = 0; i < int(szerokosci.size()); ++i)
        EkranPods->setColumnWidth(i, szerokosci[std::size_t(i)]);
}

// --- the grid's lines and menu ------------------------------------------------------------------

std::int32_t TOEV_RaportPrzedzialow::IdPojazduLinii(const TLiniaPrzedzialu &l) const
{
    // With one vehicle the window's own choice counts. Otherwise the id comes from the row, and a
    // line without a row carries the id itself.
    if (TrybJednegoPojazdu())
        return IdPojazdu;
    return l.Wiersz ? l.Wiersz->IdPojazdu : l.IdPojazdu;
}

// The number held by the task comes first, because the shown rows were computed from that task. A
// 0 there counts as unknown and sends the search on to the vehicle cache; without the cache the
// result is 0.
std::int32_t TOEV_RaportPrzedzialow::SNLinii(const TLiniaPrzedzialu &l) const
{
    const std::int32_t id = IdPojazduLinii(l);
    for (const TZadaniePojazdu &z : m_zadania)
        if (z.IdPojazdu == id && z.SN != 0)
            return z.SN;
    return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
}

void TOEV_RaportPrzedzialow::WczytajUwagi()
{
    if (!OCacheUwag)
        return;
    EV_RPrzedz::WczytajUwagi(Linie, *OCacheUwag,
                             [this](const TLiniaPrzedzialu &l) { return SNLinii(l); });
}

// Makes a line current only if it has a row and is not the sample heading. For other lines
// BiezacaLinia keeps its old value, so a caller has to clear it beforehand or compare it
// afterwards.
void TOEV_RaportPrzedzialow::EkranMouseDown(int wiersz)
{
    if (wiersz >= 0 && wiersz < int(Linie.size()) && Linie[std::size_t(wiersz)].Wiersz
        && !m_wzor.empty() && Linie[std::size_t(wiersz)].Wiersz != m_wzor.front().get())
        BiezacaLinia = wiersz;
}

void TOEV_RaportPrzedzialow::EkranDblClick(int wiersz)
{
    if (!bWyznacz->isEnabled() || wiersz < 0 || wiersz >= int(Linie.size()))
        return;
    EkranMouseDown(wiersz);
    // A line that EkranMouseDown refused is not current now, and a double click on it does
    // nothing.
    if (BiezacaLinia != wiersz)
        return;
    if (Linie[std::size_t(wiersz)].Rodzaj == kPaliwo)
        EdytujUwage(wiersz);
    else
        Pokaraporteksploatacji1Click();
}

void TOEV_RaportPrzedzialow::EdytujUwage(int wiersz)
{
    if (wiersz < 0 || wiersz >= int(Linie.size()) || !EdytujUwageDialog)
        return;
    TLiniaPrzedzialu &l = Linie[std::size_t(wiersz)];
    if (l.Rodzaj != kPaliwo || !l.Wiersz)
        return;
    const std::optional<TUwagaWiersza> u = EdytujUwageDialog(
            {l.Uwaga, velmo::TColor(l.KolorUwagi), velmo::TColor(l.KolorUwagi2)});
    // No value means that the dialog was cancelled; an empty text is still a value and goes on to
    // be saved.
    if (!u)
        return;
    if (!OCacheUwag || !ZapiszUwage(l, *OCacheUwag, SNLinii(l), u->Tekst, u->Napis, u->Tlo))
        TraceBledow(QStringLiteral("Raport przedziałów: nie zapisano uwagi"));
    if (!OCacheUwag) {
        // without the note store the line still shows what was typed
        l.Uwaga = u->Tekst.left(kDlugoscUwagi);
        l.KolorUwagi = std::int32_t(u->Napis);
        l.KolorUwagi2 = std::int32_t(u->Tlo);
    }
    // The line was changed in place, so a repaint is enough and the lines need not be rebuilt.
    Ekran->viewport()->update();
}

namespace {

// The current line's interval and vehicle, as the operation report and the route take them.
struct TCelLinii
{
    std::int32_t Id = -1;
    QString Tekst;
    TDateTime Od = 0, Do = 0;
};

} // namespace

// Gives nothing when no line is current or its row lacks the first or last event, so the callers
// need no checks of their own. With one vehicle the name is the one shown in the field; with many
// it is the row's, or the cache's when the row has none.
static std::optional<TCelLinii> celLinii(const TOEV_RaportPrzedzialow &o)
{
    if (o.BiezacaLinia < 0 || o.BiezacaLinia >= int(o.Linie.size()))
        return std::nullopt;
    const TLiniaPrzedzialu &l = o.Linie[std::size_t(o.BiezacaLinia)];
    const TRekPrzedzial *r = l.Wiersz;
    if (!r || !r->ZdarzeniePoczatku || !r->ZdarzenieKonca)
        return std::nullopt;
    TCelLinii c;
    c.Od = r->ZdarzeniePoczatku->Czas();
    c.Do = r->ZdarzenieKonca->Czas();
    if (o.TrybJednegoPojazdu()) {
        c.Id = o.IdPojazdu;
        c.Tekst = o.ePojazd->text();
    } else {
        c.Id = r->IdPojazdu;
        c.Tekst = r->NazwaPojazdu.isEmpty() && OCacheDanychB ? OCacheDanychB->NazwaPojazdu(c.Id)
                                                             : r->NazwaPojazdu;
    }
    return c;
}

void TOEV_RaportPrzedzialow::Pokaraporteksploatacji1Click()
{
    const std::optional<TCelLinii> c = celLinii(*this);
    if (c && PokazRaportEksploatacji)
        PokazRaportEksploatacji(c->Id, c->Tekst, c->Od, c->Do);
}

void TOEV_RaportPrzedzialow::Pokatraspojazdu1Click()
{
    if (!velmo::CzyFunkcjaAktywna(12))
        return;
    const std::optional<TCelLinii> c = celLinii(*this);
    if (!c)
        return;
    // Times are counted in days, so 30 seconds are 30/86400. The route is taken a little wider
    // than the interval: 10:00:00 to 10:05:00 becomes 09:59:30 to 10:05:30.
    constexpr TDateTime k30s = 30.0 / 86400;
    const TDateTime od = c->Od - k30s, doKonca = c->Do + k30s;
    if (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew()) {
        EV_RaportOgolny::PokazRaportSzczegolowy(c->Id, od, doKonca);
        return;
    }
    // The built-in map needs an open map session. In automatic report mode its absence ends the
    // call without a message.
    if (!oglowny || oglowny->SesjaMapy().isEmpty()) {
        if (!(oglowny && oglowny->TrybAutoRaporty))
            Robocze::KomunikatOkna(0, 0, EV_RaportOgolny::kBrakMapyWektorowej,
                                   QStringLiteral("Warning"));
        return;
    }
    TORaportMapy m;
    m.PominBledne = false;
    m.IdTrasy = -1;
    m.IdPojazdu = c->Id;
    m.UstawOkres(od, doKonca);
    m.PrzekazDoMapy();
    m.WyznaczNaMapie(this);
    m.PokazMape();
}

void TOEV_RaportPrzedzialow::Dodajdoautoraportw1Click()
{
    QList<std::int32_t> sns;
    const auto sn = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    if (!TrybJednegoPojazdu()) {
        for (std::int32_t id : Pojazdy)
            sns.append(sn(id));
    } else if (IdPojazdu > 0) {
        sns.append(sn(IdPojazdu));
    }
    glowny::NowyAutoraportZRaportu(QStringLiteral("Przedzialy"), sns);
}

// --- the addresses, the route, the date clipboard, the help ---------------------------------

void TOEV_RaportPrzedzialow::wyznaczAdresy()
{
    // The source is asked for at each call, and a cleared WyborZrodlaAdresow falls back to the
    // default choice.
    const EV_RPrzedz::ZrodloAdresow z
            = WyborZrodlaAdresow ? WyborZrodlaAdresow() : EV_RPrzedz::ZrodloAdresowLokalizacji();
    // The search itself runs every time; only the message is limited to once in the window's life.
    // With the automatic address option it would otherwise come back after each computation.
    if (EV_RPrzedz::WyznaczLokalizacje(Obliczenia.Przedzialy, z, UslugiAdresow)
                == EV_RPrzedz::WynikLokalizacji::BrakProgramuZewnetrznego
        && !ZgloszonoBrakProgramuMapy) {
        ZgloszonoBrakProgramuMapy = true;
        Robocze::KomunikatOkna(0, 0, t("Program mapy zewnętrznej nie jest dostępny."),
                               QStringLiteral("Warning"));
    }
}

void TOEV_RaportPrzedzialow::WyznaczLokalizacje()
{
    wyznaczAdresy();
    Ekran->viewport()->update();
}

void TOEV_RaportPrzedzialow::Button3Click()
{
    if (!bWyznacz->isEnabled())
        return;
    WyznaczLokalizacje();
}

void TOEV_RaportPrzedzialow::BitBtn6Click()
{
    if (!bWyznacz->isEnabled() || !WybierzTrase)
        return;
    const std::int32_t id = WybierzTrase();
    // A negative id means that no route was picked. The chooser is needed again below to read the
    // route, even if WybierzTrase was replaced.
    if (id < 0 || !OWyborZBazyPojedynczy)
        return;
    QString nazwa;
    std::int32_t idPojazdu = 0;
    TDateTime od = 0, doKonca = 0;
    if (!OWyborZBazyPojedynczy->CzytajTrase(id, nazwa, idPojazdu, od, doKonca))
        return;
    UstawPojazd(idPojazdu);
    // The whole part of a time is its day and the fraction the time of day, so 45000.75 becomes
    // 45000.0, the midnight of the same day.
    UstawOkres(std::floor(od), std::floor(doKonca));
    bWyznaczClick();
}

void TOEV_RaportPrzedzialow::Kopiujprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka okres;
    okres.Od = Od();
    // The date field gives the midnight that starts the last day, so 86399 of its 86400 seconds
    // are added: a period ending on the 7th is copied as ending on the 7th at 23:59:59.
    okres.Do = Do() + 86399.0 / 86400;
    okres.IdPojazdu = IdPojazdu;
    okres.NazwaPojazdu = ePojazd->text();
    oglowny->KopiujOkres(okres);
}

void TOEV_RaportPrzedzialow::Wstawprzedziadat1Click()
{
    if (!oglowny)
        return;
    // The record goes in with the window's present values and comes back with the pasted ones. The
    // result tells which parts to take: without a period nothing changes, and the vehicle is taken
    // only together with a period.
    Toglowny::TOkresSchowka okres{Od(), Do(), IdPojazdu, ePojazd->text()};
    const Toglowny::TWstawienie w = oglowny->WstawOkres(okres);
    if (!w.okres)
        return;
    UstawOkres(okres.Od, okres.Do);
    if (w.pojazd) {
        // The id and the name are set directly, so the field shows the name that came with the
        // copied period and no lookup in the vehicle cache is made.
        IdPojazdu = okres.IdPojazdu;
        ePojazd->setText(okres.NazwaPojazdu);
        ePojazd->setCursorPosition(0);
    }
}

void TOEV_RaportPrzedzialow::BitBtn5Click()
{
    if (OOGlowneVL)
        OOGlowneVL->PokazTematPomocy(TPasekOkien::TematPomocy(kRodzajOkna));
}

void TOEV_RaportPrzedzialow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Placing and registering belong only to a show made by the program.
    if (event->spontaneous())
        return;
    Dodajdoautoraportw1->setEnabled(false);
    Dodajdoautoraportw1->setVisible(false);
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // Before the window is shown the viewport has no final width, so the columns are fitted again
    // here.
    dopasujKolumnyPodsumowania();
}

void TOEV_RaportPrzedzialow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Counterpart of showEvent: minimising must not take the window off the bar, or there would be
    // no entry to bring it back by.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

void TOEV_RaportPrzedzialow::BitBtn1Click()
{
    if (!bWyznacz->isEnabled())
        return;
    // Remembered before the dialog opens, because its check boxes are the options themselves and
    // the old mode could not be read afterwards.
    const bool wiele = OpcjeRaportu().przelacznik(TRekOpcjePrzedz::WielePoj);
    PokazDialog(*Opcje);
    if (Opcje->result() != QDialog::Accepted)
        return;
    // With the mode unchanged the kept tasks still fit the chosen vehicles, so a new computation
    // is enough and nothing is downloaded.
    if (OpcjeRaportu().przelacznik(TRekOpcjePrzedz::WielePoj) == wiele) {
        ObliczPojazd();
        return;
    }
    // the other mode: the results go, the current vehicle and the chosen ones stay
    wyczyscWyniki();
    if (!TrybJednegoPojazdu())
        ePojazd->setText(t("Ilość wybranych: ") + QString::number(Pojazdy.size()));
    else if (IdPojazdu >= 0)
        UstawPojazd(IdPojazdu);
    else
        ePojazd->setText(t("Wybierz pojazd"));
}

void TOEV_RaportPrzedzialow::BitBtn9Click()
{
    if (!bWyznacz->isEnabled())
        return;
    {
        TOEV_RpPrzedDefPrzedz edytor(this, m_folder);
        // The block ends the editor's life before the definitions are read again. They are read
        // however the editor was closed.
        edytor.exec();
    }
    // The choice was made for the old set of definitions. An empty list makes BitBtn8Click start
    // again with the new set, all of it ticked.
    Wybor.clear();
    Definicje.WczytajDefinicje();
    ObliczPojazd();
}

void TOEV_RaportPrzedzialow::BitBtn8Click()
{
    if (!bWyznacz->isEnabled())
        return;
    // Empty means that no choice has been made yet: every definition is then listed as ticked, so
    // accepting the dialog unchanged selects them all.
    if (Wybor.empty()) {
        Definicje.WczytajDefinicje();
        for (int i = 0; i < Definicje.LiczbaRekordow(); ++i)
            Wybor.push_back({Definicje.Rekord(i)->NZ, true});
    }
    WyborDefinicji->Wyczysc();
    for (const TPozycjaWyboru &p : Wybor)
        WyborDefinicji->Dodaj(p.Tekst, p.Zaznaczona);
    WyborDefinicji->setWindowTitle(t("Wybór"));
    PokazDialog(*WyborDefinicji);
    if (WyborDefinicji->Wynik != 1)
        return;
    // The ticks are matched by position, which holds because the dialog was filled from Wybor in
    // the same order just above. Both sizes bound the loop.
    for (int i = 0; i < int(Wybor.size()) && i < WyborDefinicji->Liczba(); ++i)
        Wybor[std::size_t(i)].Zaznaczona = WyborDefinicji->Zaznaczona(i);
    ObliczPojazd();
}

void TOEV_RaportPrzedzialow::BitBtn7Click()
{
    if (!bWyznacz->isEnabled())
        return;
    const QString plik = velmo::ui().chooseOpenFile(t("Odczytaj szablon przedziałów"),
                                                    t("Plik przedziałow (*.erp)"));
    if (plik.isEmpty())
        return;
    // The template is also saved as the station's own definitions, since a later computation loads
    // those again and would lose a set held only in memory. When the reading fails, nothing is
    // saved.
    if (!SzablonyPrzedzialow::Wczytaj(Definicje, plik) || !Definicje.Zapisz())
        Robocze::Komunikat(t("Nie udało się odczytać szablonu przedziałów."), t("Uwaga"));
    ObliczPojazd();
}

void TOEV_RaportPrzedzialow::BitBtn10Click()
{
    if (!bWyznacz->isEnabled())
        return;
    const QString plik = velmo::ui().chooseSaveFile(
            t("Zapisz szablon przedziałów"), t("Plik przedziałow (*.erp)"), QStringLiteral("erp"));
    if (plik.isEmpty())
        return;
    // Definicje may still hold a set taken from an automatic report's package, so the station's
    // own are read before they go into the template.
    Definicje.WczytajDefinicje();
    // Asks before an existing file is replaced. Only the result Blad brings up the failure message
    // below.
    const auto wynik = SzablonyPrzedzialow::Zapisz(Definicje, plik, [](const QString &bin) {
        return Robocze::Potwierdz(t("Plik %1 już istnieje. Zastąpić go?").arg(bin));
    });
    if (wynik == SzablonyPrzedzialow::WynikZapisu::Blad)
        Robocze::Komunikat(t("Nie udało się zapisać szablonu przedziałów."), t("Uwaga"));
}

namespace velmo {

void registerIntervalReportWindow()
{
    // The window is created when the function is called, with the owner as its parent and the
    // constructor's default folder for the definitions.
    registerCommandWindow(QStringLiteral("TOEV_RaportPrzedzialow"),
                          [](QWidget *owner) { return new TOEV_RaportPrzedzialow(owner); });
}

} // namespace velmo
