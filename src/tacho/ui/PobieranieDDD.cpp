/*
 * Runs the window that shows tachograph download jobs and drivers, and joins the console object
 * that holds them to the options dialog, the card bridge and the server modules. Both grids use
 * one model class that reads the console directly and copies no rows, so a change shows up once
 * Odswiez has told the models to announce it. The parts are made in order of need: card bridge,
 * options, transfer logic, console, widgets, timer. The destructor takes apart what reads the
 * console before the console itself. Questions, messages and file transfer go through function
 * members that can be replaced.
 */
#include "tacho/ui/PobieranieDDD.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"
#include "shell/ui/OGlowneVL.h"
#include "tacho/DDD_SMC.h"
#include "tacho/PobieranieDDD.h"
#include "tacho/PobieranieDDDEkran.h"
#include "tacho/PobieranieDDDOpcje.h"
#include "tacho/ui/DDD_ManagerPlikow2.h"
#include "tacho/ui/PobieranieDDDOpcje.h"
#include "tacho/ui/PobieranieDDD_Zlec.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace E = PobieranieDDDEkran;

// The window made last: the constructor sets it, and the destructor clears it only if it still
// points to the window being destroyed. It is null while there is no window.
TOPobieranieDDD *g_instancja = nullptr;

// The data cells: the cream background or the row's highlight (then white text), a selected
// cell on its background scaled to 80 per cent, the text 2 pixels in from the cell's corner.
class TRysowanieKomorkiDDD : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The cast is unchecked, so this delegate fits only a view set directly on a
        // TModelZadanDDD; a proxy model in between would break it.
        const auto *model = static_cast<const TModelZadanDDD *>(index.model());
        // A negative colour means no highlight. Zero is a real colour, black, so the tests below
        // use >= 0.
        const velmo::TColor kolor = model->kolorWiersza(index.row());
        velmo::TColor tlo = kolor >= 0 ? kolor : E::kTloDanych;
        if (option.state & QStyle::State_Selected)
            tlo = Robocze::SkalujKolor(tlo, E::kProcentZaznaczenia);
        p->save();
        p->fillRect(option.rect, velmo::toQColor(tlo));
        p->setPen(kolor >= 0 ? velmo::toQColor(E::KolorTekstuPodswietlenia(kolor))
                             : QColor(Qt::black));
        p->setFont(option.font);
        // The margins are taken off before the text is shortened: a cell 100 pixels wide leaves 96
        // for the text and its ellipsis.
        const QRect r = option.rect.adjusted(2, 2, -2, 0);
        p->drawText(
                r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width()));
        p->restore();
    }
};

QPushButton *ddd_przycisk(QWidget *p, const char *nazwa, const QString &tekst)
{
    auto *b = new QPushButton(tekst, p);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setAutoDefault(false);
    b->setMinimumWidth(150);
    return b;
}

// Sets up either grid the same way. The header and the delegate are children of the table and go
// with it; the model is not owned by the view and has to be deleted separately.
QTableView *ddd_siatka(QWidget *p, const char *nazwa, TModelZadanDDD *model)
{
    auto *t = new QTableView(p);
    t->setObjectName(QString::fromLatin1(nazwa));
    auto *naglowek = new velmo::ReportHeaderView(t);
    naglowek->setGradient(E::kNaglowekGora, E::kNaglowekDol);
    t->setHorizontalHeader(naglowek);
    t->setModel(model);
    t->setItemDelegate(new TRysowanieKomorkiDDD(t));
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setMinimumSectionSize(10);
    t->setShowGrid(true);
    t->setWordWrap(false);
    // Without this policy the view would not emit customContextMenuRequested, which zbuduj uses to
    // open the menu.
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    return t;
}

} // namespace

// --- the grids' model ----------------------------------------------------------------------------

TModelZadanDDD::TModelZadanDDD(TKonsolaDDD &konsola, std::function<const TRekOpcjeDDD &()> opcje,
                               bool kierowcy, QObject *parent)
    : QAbstractTableModel(parent)
    , m_konsola(konsola)
    , m_opcje(std::move(opcje))
    , m_kierowcy(kierowcy)
{
    // The row count last announced to the views. rowCount itself asks the console each time, so
    // odswiez needs this value to notice a change.
    m_wiersze = rowCount();
}

int TModelZadanDDD::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell has no child rows, as Qt expects of a table model.
    if (parent.isValid())
        return 0;
    return m_kierowcy ? int(m_konsola.ListaKierowcow().size()) : m_konsola.LiczbaZadan();
}

int TModelZadanDDD::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_kierowcy ? int(E::LiczbaKolumnKierowcy) : int(E::LiczbaKolumn);
}

QVariant TModelZadanDDD::data(const QModelIndex &index, int role) const
{
    const int r = index.row();
    // The check uses the console's present count, so an index kept from before a removal gives an
    // empty value instead of reading past the end of the list.
    if (r < 0 || r >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (m_kierowcy)
            return E::TekstKierowcy(m_konsola.ListaKierowcow()[std::size_t(r)], index.column());
        // Time comes from the console's clock, the same one kolorWiersza uses, so text and
        // highlight of a row follow one time source.
        return E::TekstKomorki(*m_konsola.Zadanie(r), index.column(), m_konsola.Teraz());
    }
    if (role == Qt::BackgroundRole) {
        const velmo::TColor k = kolorWiersza(r);
        return velmo::toQColor(k >= 0 ? k : E::kTloDanych);
    }
    if (role == Qt::ForegroundRole) {
        const velmo::TColor k = kolorWiersza(r);
        return velmo::toQColor(k >= 0 ? E::KolorTekstuPodswietlenia(k) : velmo::kolorRGB(0, 0, 0));
    }
    return {};
}

QVariant TModelZadanDDD::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_kierowcy ? E::NaglowekKierowcy(section) : E::Naglowek(section);
}

// The colour is worked out at every call from the row, the current options and the time. It can
// therefore change while the job itself does not, which is why odswiez announces all the cells
// even when the row count is the same.
velmo::TColor TModelZadanDDD::kolorWiersza(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const TDateTime teraz = m_konsola.Teraz();
    if (m_kierowcy)
        return E::KolorKierowcy(m_konsola.ListaKierowcow()[std::size_t(row)], m_opcje(), teraz);
    return E::KolorZadania(*m_konsola.Zadanie(row), m_opcje(), teraz);
}

// A changed count resets the model, which also clears the views' selection; an equal count only
// announces new contents, so the user's selection survives the refresh. Going from 5 rows to 4
// resets, while 5 and still 5 sends dataChanged for rows 0 to 4. An empty list that stays empty
// sends nothing, as it has no valid corner cells.
void TModelZadanDDD::odswiez()
{
    const int n = rowCount();
    if (n != m_wiersze) {
        beginResetModel();
        m_wiersze = n;
        endResetModel();
    } else if (n > 0) {
        Q_EMIT dataChanged(index(0, 0), index(n - 1, columnCount() - 1));
    }
}

// --- the window --------------------------------------------------------------------------------

std::function<void(QWidget *, char)> &TOPobieranieDDD::MenedzerPlikow()
{
    // Made at the first call and returned by reference, so a caller can put another opener in its
    // place for all later clicks.
    static std::function<void(QWidget *, char)> f = [](QWidget *okno, char tryb) {
        TODDD_MenedzerPlikow2::Pokaz(tryb, okno);
    };
    return f;
}

TOPobieranieDDD *TOPobieranieDDD::Instancja()
{
    return g_instancja;
}

void TOPobieranieDDD::PokazOkno()
{
    TOPobieranieDDD *w = g_instancja;
    // Only brings forward a window that already exists; it does not make one.
    if (!w)
        return;
    // A minimised window would stay minimised after show(), so it needs showNormal(); one that
    // closeEvent has hidden needs show().
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
}

TOPobieranieDDD::TOPobieranieDDD(QWidget *owner)
    : TOPobieranieDDD(owner, nullptr, TUslugiKonsoliDDD{})
{}

// Takes over the card bridge, or makes one when given null, and lets uzupelnijUslugi fill the
// services left empty. wczytaj decides both whether stored column widths are read here and whether
// the destructor writes them.
TOPobieranieDDD::TOPobieranieDDD(QWidget *owner, std::unique_ptr<TODDD_SMC> karta,
                                 TUslugiKonsoliDDD uslugi, bool wczytaj)
    : QWidget(owner, Qt::Window)
    , m_karta(std::move(karta))
    , m_wczytaj(wczytaj)
{
    setObjectName(QStringLiteral("TOPobieranieDDD"));
    setWindowTitle(TKonsolaDDD::kTytul);
    g_instancja = this;
    // The mode is looked up at each call, so a later change of it takes effect, and a missing
    // oglowny counts as the ordinary mode.
    TrybDDD = [] {
        return oglowny && oglowny->TrybDDD;
    };
    JestZasobnik = [] {
        return QSystemTrayIcon::isSystemTrayAvailable();
    };
    Potwierdz = [](const QString &pytanie) {
        return Robocze::Potwierdz(pytanie);
    };
    Komunikat = [](const QString &tekst, const QString &tytul) {
        Robocze::Komunikat(tekst, tytul);
    };
    // The result is a status code: EkranDblClick takes 200 as success and shows any other number
    // to the user.
    PobierzPlik = [](const QString &plik, int lokalizacja, QByteArray &dane) {
        TOXMLDataBin bin; // a transfer module of this call
        return bin.PobierzPlik(velmo::toCp1250(plik), lokalizacja, dane);
    };
    WybierzPlikZapisu = [this](const QString &nazwa) {
        return QFileDialog::getSaveFileName(
                this, QStringLiteral("Zapisz plik DDD"), nazwa,
                QStringLiteral("Pliki DDD (*.DDD *.ddd);;Wszystkie (*)"));
    };
    PokazZlecenie = [](TOPobieranieDDD_Zlec &d) {
        d.exec();
        return d.Zatwierdzone;
    };

    // the bridge and the options first; the reader list of the card layer arrives through window
    // messages, so they are let through before the console starts
    if (!m_karta)
        m_karta = std::make_unique<TODDD_SMC>();
    // The dialog gets a plain pointer to the bridge while m_karta stays the owner, so the dialog
    // must be deleted before m_karta is.
    Opcje = new TOPobieranieDDDOpcje(m_karta.get(), this);
    Opcje->setWindowModality(Qt::ApplicationModal);
    // The number of rounds is fixed, so opening does not hang when no reader reports. The console,
    // the grids and the timer do not exist yet, and a handler that runs in these rounds must not
    // reach for them.
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    // Made and registered before the console, because uzupelnijUslugi hands its pointer over as
    // the default channel.
    m_logika = std::make_unique<TPobieranieDDDLogika>();
    TPobieranieDDDLogika::UstawKonsole(m_logika.get());
    m_konsola = std::make_unique<TKonsolaDDD>(uzupelnijUslugi(std::move(uslugi)));
    zbuduj();
    Robocze::UstawGradientyFormy(this);
    resize(1100, 560);
    // The vector starts with the widths set by zbuduj, and the grid is changed only if the read
    // succeeds, so a failed read keeps the defaults. A negative stored width becomes 0.
    if (m_wczytaj) {
        std::vector<int> szer(E::LiczbaKolumn);
        for (int k = 0; k < E::LiczbaKolumn; ++k)
            szer[std::size_t(k)] = Ekran->columnWidth(k);
        if (E::CzytajSzerokosci(E::PlikSzerokosci(), szer))
            for (int k = 0; k < E::LiczbaKolumn; ++k)
                Ekran->setColumnWidth(k, std::max(0, szer[std::size_t(k)]));
    }
    // the console loaded the jobs file when it was made
    Odswiez();
    // One tick a second, started last, when the console and the models that a tick can reach are
    // all in place.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TOPobieranieDDD::Timer1Timer);
    Timer1.start();
}

TOPobieranieDDD::~TOPobieranieDDD()
{
    // Stopped first so that no tick reaches the console while it is being taken apart.
    Timer1.stop();
    // The widths are read from the grid itself, so they must be saved before it is deleted.
    if (m_wczytaj)
        ZapiszSzerokosci();
    // Withdraws the registration only if it is still this window's own; logic registered by a
    // window made later stays in force.
    if (TPobieranieDDDLogika::Konsola() == m_logika.get())
        TPobieranieDDDLogika::UstawKonsole(nullptr);
    if (g_instancja == this)
        g_instancja = nullptr;
    // the grids' models read the console: they go before it
    delete Ekran;
    delete EkranKierowca;
    delete ModelZadan;
    delete ModelKierowcow;
    Ekran = EkranKierowca = nullptr;
    // Odswiez tests these two pointers, so a refresh the console asks for while it is being
    // destroyed does nothing instead of touching deleted models.
    ModelZadan = ModelKierowcow = nullptr;
    m_konsola.reset(); // saves the jobs
    // the options dialog holds the card bridge, which goes with the members before the children
    delete Opcje;
    Opcje = nullptr;
}

const TRekOpcjeDDD &TOPobieranieDDD::opcje() const
{
    // A reference into the options dialog, not a copy: the models see changed options at their
    // next read, and it is valid only as long as Opcje exists.
    return Opcje->Opcje();
}

// Fills in only the services the caller left empty, so a caller can replace some and keep the
// defaults for the others. Several defaults capture this window or point to its members, so the
// console must not outlive them.
TUslugiKonsoliDDD TOPobieranieDDD::uzupelnijUslugi(TUslugiKonsoliDDD u)
{
    if (!u.Kanal)
        u.Kanal = m_logika.get(); // the console's own transfer module
    if (!u.Karta)
        u.Karta = m_karta.get();
    if (!u.IndeksCzytnika)
        u.IndeksCzytnika = [this] {
            return Opcje->IndeksCzytnika();
        };
    if (!u.RozlaczPoUwierz)
        u.RozlaczPoUwierz = [this] {
            return Opcje->RozlaczKartePoUwierz();
        };
    if (!u.AutoProtokol)
        u.AutoProtokol = [this] {
            return Opcje->AutoProtokol();
        };
    // Builds the mask from the switches as they stand at the call: bit i is set when data kind i
    // is chosen, so kinds 0 and 2 give 1 + 4 = 5, and no choice gives 0.
    if (!u.MaskaDanychPojazdu)
        u.MaskaDanychPojazdu = [this] {
            std::int32_t m = 0;
            for (int i = 0; i < TPrzelacznikiDDD::kRodzajeDanych; ++i)
                if (Opcje->DaneDDD(i))
                    m |= 1 << i;
            return m;
        };
    // The server modules are global pointers that may be null, so each default tests them at the
    // call and answers with an empty result: here null, further down 0 or an empty name.
    if (!u.StanPojazdu)
        u.StanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        };
    if (!u.WlaczOdpytywanie)
        u.WlaczOdpytywanie = [] {
            if (OTransmisjaDev)
                OTransmisjaDev->WlaczOdpytywanie();
        };
    // Returns how many drivers are known and puts each identifier in its own place, with 0 for an
    // empty one. If only the second is present, with identifier 57, the result is 1, pierwszy is 0
    // and drugi is 57, so a result of 1 does not mean that pierwszy is filled.
    if (!u.KierowcyWPojezdzie)
        u.KierowcyWPojezdzie = [](std::int32_t sn, std::int32_t &pierwszy, std::int32_t &drugi) {
            pierwszy = drugi = 0;
            const TRekSumaTacho *a = nullptr;
            const TRekSumaTacho *b = nullptr;
            if (!OKontaktXML || !OKontaktXML->KierowcyWPojezdzie(sn, a, b))
                return 0;
            int n = 0;
            if (a) {
                pierwszy = a->Identyfikator();
                ++n;
            }
            if (b) {
                drugi = b->Identyfikator();
                ++n;
            }
            return n;
        };
    if (!u.NazwaKierowcy)
        u.NazwaKierowcy = [](std::int32_t idPojazdu, std::int32_t idKierowcy) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(idPojazdu, idKierowcy)
                                 : QString();
        };
    if (!u.SNPojazdu)
        u.SNPojazdu = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
        };
    if (!u.NazwaPojazdu)
        u.NazwaPojazdu = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
        };
    if (!u.UstawTytul)
        u.UstawTytul = [this](const QString &t) {
            setWindowTitle(t);
        };
    if (!u.Odswiez)
        u.Odswiez = [this] {
            Odswiez();
        };
    // The tables are looked for in the main object's database folder, or in the program folder
    // when there is no main object.
    if (u.FolderTabel.isEmpty())
        u.FolderTabel = oglowny ? oglowny->KatalogBaz : velmo::programPath(QString());
    if (u.FolderProgramu.isEmpty())
        u.FolderProgramu = velmo::programPath(QString());
    return u;
}

// Needs the console and the options dialog, since the models keep a reference to the first and
// read the second through a lambda.
void TOPobieranieDDD::zbuduj()
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // the button strip on the program's gradient
    auto *pasek = new velmo::GradientPanel(this);
    pasek->setObjectName(QStringLiteral("Panel1"));
    auto *przyciski = new QHBoxLayout(pasek);
    przyciski->setContentsMargins(6, 5, 6, 5);
    przyciski->setSpacing(6);
    Button1 = ddd_przycisk(pasek, "Button1", QStringLiteral("Parametry"));
    Button12 = ddd_przycisk(pasek, "Button12", QStringLiteral("Pobranie DDD z tacho"));
    Button2 = ddd_przycisk(pasek, "Button2", QStringLiteral("Pobranie DDD kierowców"));
    Button3 = ddd_przycisk(pasek, "Button3", QStringLiteral("Pliki pojazdów"));
    Button4 = ddd_przycisk(pasek, "Button4", QStringLiteral("Pliki kierowcy"));
    przyciski->addWidget(Button12);
    przyciski->addWidget(Button2);
    przyciski->addSpacing(16);
    przyciski->addWidget(Button3);
    przyciski->addWidget(Button4);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    lay->addWidget(pasek);

    // The return type must be written out. Without it the lambda would return a copy, and the
    // reference handed on by the std::function would point to an object already destroyed.
    auto opcje = [this]() -> const TRekOpcjeDDD & {
        return this->opcje();
    };
    // The flag picks the list that a model reads: false for the jobs, true for the drivers.
    ModelZadan = new TModelZadanDDD(*m_konsola, opcje, false, this);
    ModelKierowcow = new TModelZadanDDD(*m_konsola, opcje, true, this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Ekran = ddd_siatka(PageControl1, "Ekran", ModelZadan);
    EkranKierowca = ddd_siatka(PageControl1, "EkranKierowca", ModelKierowcow);
    PageControl1->addTab(Ekran, QStringLiteral("Zadania"));
    PageControl1->addTab(EkranKierowca, QStringLiteral("Lista kierowców"));
    auto *strona = new QVBoxLayout;
    strona->setContentsMargins(1, 3, 1, 1);
    strona->addWidget(PageControl1);
    lay->addLayout(strona, 1);
    // Default widths in column order, which the constructor may replace with stored ones. A column
    // added to the enumeration without a value here would start with width 0.
    const int szerokosci[E::LiczbaKolumn] = {140, 110, 125, 125, 190, 100, 150, 185, 140, 420};
    for (int k = 0; k < E::LiczbaKolumn; ++k)
        Ekran->setColumnWidth(k, szerokosci[k]);
    EkranKierowca->setColumnWidth(E::KolKierowca, 260);
    EkranKierowca->setColumnWidth(E::KolKierowcaPobranie, 160);
    EkranKierowca->horizontalHeader()->setStretchLastSection(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ponwtransmisj1 = PopupMenu1->addAction(QStringLiteral("Ponów transmisję"));
    PopupMenu1->addSeparator();
    Usuzaznaczone1 = PopupMenu1->addAction(QStringLiteral("Usuń zaznaczone"));
    connect(Ponwtransmisj1, &QAction::triggered, this, &TOPobieranieDDD::Ponwtransmisj1Click);
    connect(Usuzaznaczone1, &QAction::triggered, this, &TOPobieranieDDD::Usuzaznaczone1Click);
    // Both grids share one menu. The position arrives in the coordinates of the viewport, not of
    // the table, so it is mapped from there.
    for (QTableView *t : {Ekran, EkranKierowca})
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint &pos) {
            PopupMenu1->popup(t->viewport()->mapToGlobal(pos));
        });
    connect(Ekran, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row(), i.column()); });

    connect(Button1, &QPushButton::clicked, this, &TOPobieranieDDD::Button1Click);
    connect(Button12, &QPushButton::clicked, this, [this] { NoweZlecenie(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { NoweZlecenie(2); });
    // The opener is fetched at every click, so a replacement takes effect at once and an empty one
    // makes the button do nothing.
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (const auto &f = MenedzerPlikow())
            f(this, 'P');
    });
    connect(Button4, &QPushButton::clicked, this, [this] {
        if (const auto &f = MenedzerPlikow())
            f(this, 'K');
    });
}

void TOPobieranieDDD::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for example when the window is restored from
    // the taskbar. Only a show made by the program repeats the placing and the rebuilding of the
    // lists.
    if (!e->spontaneous())
        FormShow();
}

void TOPobieranieDDD::ulozOkno()
{
    if (!TrybDDD || !TrybDDD()) {
        velmo::placeUnderMainWindow(this);
        return;
    }
    // the "DDD" mode: the main window is hidden; the console takes its place from its top edge
    QWidget *glowne = OOGlowneVL;
    if (!glowne)
        return;
    const QRect g = glowne->frameGeometry();
    // Takes left, top and width from the main window and keeps its own height, unless the next
    // step stretches it to the bottom of the usable screen area. With a top of 100 and a usable
    // bottom of 1039 the height becomes 940.
    QRect r(g.left(), g.top(), g.width(), height());
    if (!(oglowny && oglowny->ZachowajWysokoscOkien) && glowne->screen())
        r.setBottom(glowne->screen()->availableGeometry().bottom());
    // A main window placed near the bottom edge would leave only a thin strip; below 200 pixels
    // the geometry stays as it was.
    if (r.height() >= 200)
        setGeometry(r);
}

void TOPobieranieDDD::FormShow()
{
    ulozOkno();
    if (OOGlowneVL)
        OOGlowneVL->DodajPrzyciskOkna(this, {}, false, kRodzajOkna);
    // The readers and the driver list are brought up to date before Odswiez, so that the models
    // compare against the new number of rows.
    Opcje->UstawCzytniki();
    m_konsola->BudujListeKierowcow();
    Odswiez();
}

void TOPobieranieDDD::closeEvent(QCloseEvent *e)
{
    // the program's ending closes the console for good; in the "DDD" mode the close button
    // only puts it away: into the notification area, or, where the desktop has none (hiding
    // would leave no window and no way back), onto the taskbar
    if (!glowny::Zamykanie && TrybDDD && TrybDDD()) {
        // Ignoring the event keeps the window object alive, so Timer1 goes on ticking and the
        // console keeps working while the window is out of sight.
        e->ignore();
        if (JestZasobnik && JestZasobnik())
            hide();
        else
            showMinimized();
        return;
    }
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    QWidget::closeEvent(e);
}

void TOPobieranieDDD::Button1Click()
{
    // The refresh follows however the dialog was closed, because the highlight colours depend on
    // the options.
    Opcje->exec();
    Odswiez();
}

// The family is 1 for the tachograph button and 2 for the drivers button.
void TOPobieranieDDD::NoweZlecenie(int rodzina)
{
    // one creation time for every job of the order, taken before the dialog waits for the user
    const TDateTime utworzone = m_konsola->Teraz();
    TOPobieranieDDD_Zlec d([this] { return m_konsola->Teraz(); }, this);
    d.Rodzina = rodzina;
    // An optional hook that can fill in the dialog before it is shown.
    if (PrzygotujZlecenie)
        PrzygotujZlecenie(d);
    const bool zatwierdzone = PokazZlecenie ? PokazZlecenie(d) : false;
    // Both the answer of PokazZlecenie and the dialog's own flag must be true; a replacement that
    // merely returns true creates no jobs.
    if (!zatwierdzone || !d.Zatwierdzone)
        return;
    m_konsola->NoweZadania(d.Parametry(), utworzone);
    // Only a drivers' order rebuilds the driver list, and it does so before the refresh, so that
    // the model sees the new list.
    if (rodzina == 2)
        m_konsola->BudujListeKierowcow();
    Odswiez();
}

std::vector<int> TOPobieranieDDD::ZaznaczoneWiersze() const
{
    std::vector<int> w;
    if (!Ekran->selectionModel())
        return w;
    // The selection lists rows in no promised order, so they are checked against the present
    // number of jobs, sorted and freed of repeats: rows picked as 4, 1, 2 are returned as 1, 2, 4.
    for (const QModelIndex &i : Ekran->selectionModel()->selectedRows())
        if (i.row() >= 0 && i.row() < m_konsola->LiczbaZadan())
            w.push_back(i.row());
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

void TOPobieranieDDD::Ponwtransmisj1Click()
{
    const std::vector<int> w = ZaznaczoneWiersze();
    if (w.empty())
        return;
    m_konsola->PonowTransmisje(w);
    Odswiez();
}

void TOPobieranieDDD::Usuzaznaczone1Click()
{
    const std::vector<int> w = ZaznaczoneWiersze();
    if (w.empty())
        return;
    // A missing confirmation function counts as a refusal, so nothing is deleted without a yes.
    if (!Potwierdz || !Potwierdz(QString()))
        return;
    // The row numbers are already copied into w, so the selection can be dropped first and does
    // not pass to the rows that move up.
    Ekran->clearSelection();
    m_konsola->UsunZadania(w);
    Odswiez();
}

void TOPobieranieDDD::EkranDblClick(int row, int column)
{
    // Only the file column reacts to a double click, and only for a job that has a file name on
    // the server.
    if (column != E::KolPlik || row < 0 || row >= m_konsola->LiczbaZadan())
        return;
    const TRekZadanieDDD *z = m_konsola->Zadanie(row);
    if (!z || z->PlikSerwera.isEmpty())
        return;
    // The name is copied out of the job, so z is not needed during the transfer and the file
    // dialog, when a timer tick may change the jobs.
    const QString plik = z->PlikSerwera;
    QByteArray dane;
    velmo::ui().setBusyCursor(true);
    // Without a transfer function the result is 255, which takes the same error path as a failed
    // transfer.
    const int wynik = PobierzPlik ? PobierzPlik(plik, 2, dane) : 255;
    velmo::ui().setBusyCursor(false);
    if (wynik != 200) {
        if (Komunikat)
            Komunikat(QStringLiteral("Błąd transmisji pliku: ") + QString::number(wynik),
                      QStringLiteral("Uwaga"));
        return;
    }
    // The target is asked for only after a successful transfer; an empty answer means the user
    // cancelled, and the data is dropped.
    const QString cel = WybierzPlikZapisu ? WybierzPlikZapisu(E::NazwaDoZapisu(plik)) : QString();
    if (cel.isEmpty())
        return;
    QSaveFile f(cel);
    // The steps stop at the first failure, so the file is committed only when every byte has been
    // written. Until the commit QSaveFile writes to a temporary file, so an existing target keeps
    // its old contents after an error.
    if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !velmo::zatwierdzPlik(f)) {
        if (Komunikat)
            Komunikat(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie "
                                     "nie jest używany przez inną aplikację"),
                      QStringLiteral("Uwaga"));
    }
}

void TOPobieranieDDD::Timer1Timer()
{
    // The tick does not redraw the grids itself; the console asks for that through its Odswiez
    // service.
    m_konsola->Timer1Timer();
}

void TOPobieranieDDD::Odswiez()
{
    // The models are null until zbuduj has run and again during destruction, and the console may
    // call this at either time.
    if (ModelZadan)
        ModelZadan->odswiez();
    if (ModelKierowcow)
        ModelKierowcow->odswiez();
}

// Stores the widths of the jobs grid only and reports whether the write succeeded; Ekran must
// still exist.
bool TOPobieranieDDD::ZapiszSzerokosci() const
{
    std::vector<int> szer(E::LiczbaKolumn);
    for (int k = 0; k < E::LiczbaKolumn; ++k)
        szer[std::size_t(k)] = Ekran->columnWidth(k);
    return E::ZapiszSzerokosci(E::PlikSzerokosci(), szer);
}
