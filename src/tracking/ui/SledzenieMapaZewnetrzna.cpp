#include "tracking/ui/SledzenieMapaZewnetrzna.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/PoleLE.h"
#include "core/PomoceVL.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKomunikaty.h"
#include "core/Version.h"
#include "core/ui/RoboczeKontrolki.h"
#include "maps/ImportMapyZew.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "platform/DesktopControl.h"
#include "platform/KeySynth.h"
#include "platform/UiServices.h"
#include "server/WarstwaBaz.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/TerminalPomoce.h"
#include "tracking/ui/ListaSMW.h"
#include "tracking/ui/ParametryAnimacji.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace velmo::sledzenie {

// --- the grid -------------------------------------------------------------------------------------

class TModelGrupyPodgladu : public QAbstractTableModel
{
public:
    TModelGrupyPodgladu(TSledzenieMapaZewnetrznaLogika &dane, QStringList naglowki, QObject *parent)
        : QAbstractTableModel(parent)
        , m_dane(dane)
        , m_naglowki(std::move(naglowki))
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // the header row is the view's; at least one (empty) data row
        return parent.isValid() ? 0 : m_dane.LiczbaWierszy() - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return m_naglowki.value(section);
    }
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    void odswiezKomorki()
    {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 2));
    }

private:
    TSledzenieMapaZewnetrznaLogika &m_dane;
    QStringList m_naglowki;
};

namespace {

class TDelegatGrupy : public QStyledItemDelegate
{
public:
    TDelegatGrupy(TSledzenieMapaZewnetrznaLogika &dane, QTableView *widok)
        : QStyledItemDelegate(widok)
        , m_dane(dane)
        , m_widok(widok)
    {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        try {
            // the icon strip only while the first column is on screen
            const bool ikony = m_widok->columnViewportPosition(0) + m_widok->columnWidth(0) > 0;
            const TKomorkaSMW k = m_dane.Komorka(index.row() + 1, index.column(), option.rect.width(),
                                                 (option.state & QStyle::State_Selected) != 0, ikony);
            RysujKomorkeSMW(painter, option.rect, k, ObrazekIkonyWejscia);
        } catch (...) {
            // a cell that cannot be drawn stays as it is
        }
    }

private:
    TSledzenieMapaZewnetrznaLogika &m_dane;
    QTableView *m_widok;
};

class TNaglowekGrupy : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        PomoceVL::RysujGradient(*painter, rect, kolorRGB(199, 0, 66), kolorRGB(242, 0, 71),
                                PomoceVL::GradientOdGory);
        QFont f(QStringLiteral("Ms Sans Serif"));
        f.setPointSize(8);
        f.setBold(true);
        painter->setFont(f);
        painter->setPen(Qt::white);
        painter->drawText(rect.adjusted(2, 3, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                          model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
        painter->restore();
    }
};

QToolButton *przycisk(const QString &tekst, const char *nazwa, QWidget *rodzic)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QSize rozmiarEkranu(const QWidget *w)
{
    const QScreen *ekran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return ekran ? ekran->geometry().size() : QSize();
}

} // namespace

// --- the window -----------------------------------------------------------------------------------

TOSledzenieMapaZewnetrzna::TOSledzenieMapaZewnetrzna(QWidget *parent)
    : TOSledzenieMapaZewnetrzna(TSledzenieMapaZewnetrznaLogika::TUslugi{}, TUslugi{}, parent)
{
}

TOSledzenieMapaZewnetrzna::TOSledzenieMapaZewnetrzna(TSledzenieMapaZewnetrznaLogika::TUslugi dane,
                                                     TUslugi uslugi, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dane([&] {
        if (!dane.tekst)
            dane.tekst = [this](const QString &k) { return tekst(k); };
        if (!dane.pokazLokalizacje)
            dane.pokazLokalizacje = [] { return !OParametryAnimacji || OParametryAnimacji->Dane.Lokalizacja; };
        if (!dane.pasek)
            dane.pasek = [](const QString &t) {
                if (t.isEmpty())
                    velmo::ui().progressHide();
                else
                    velmo::ui().progressShow(t, 0);
            };
        return std::move(dane);
    }())
    , m_uslugi(std::move(uslugi))
{
    setObjectName(QStringLiteral("TOSledzenieMapaZewnetrzna"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // the texts of the window, then the general ones it uses
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("Pojazdy.txt"));
    for (const char *k : {"cb1", "cb2", "cb3", "cb4", "cb5", "cb6", "kol1", "kol2", "kol3", "an1", "an2",
                          "an3", "an4", "an5", "kom1", "kom2", "kom3", "sk1", "sk2", "sk3", "sk4", "sk5",
                          "sk6"})
        m_teksty.insert(QString::fromLatin1(k), PomoceVL::SlownikTekst(s, QString::fromLatin1(k)));
    for (const char *k : {"SkrCzuw", "SkrAkt", "SkrSMS", "StanCzuwania", "StanAktywny"})
        m_teksty.insert(QString::fromLatin1(k), PomoceVL::TekstGlobalny(QString::fromLatin1(k)));
    setWindowTitle(QStringLiteral("Pojazdy - podgląd grupowy") + QStringLiteral("  ") + velmo::kWersja);
    setFixedWidth(kSzerokosc);
    resize(kSzerokosc, 600);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // the window's own texts where the language files give none
    const std::pair<const char *, const char *> domyslne[] = {
            {"kol1", "Pojazd"}, {"kol2", "Parametry"}, {"kol3", "Wiek"}, {"StanAktywny", "Aktywny"},
            {"StanCzuwania", "Czuwanie"}, {"kom1", "Dodawanie pojazdów do grupy..."},
            {"kom2", "Grupa pojazdów jest zajęta. Spróbuj ponownie za chwilę."}};
    for (const auto &[k, t] : domyslne)
        if (m_teksty.value(QString::fromLatin1(k)).isEmpty())
            m_teksty.insert(QString::fromLatin1(k), QString::fromUtf8(t));
    m_model = new TModelGrupyPodgladu(m_dane, {tekst(QStringLiteral("kol1")), tekst(QStringLiteral("kol2")),
                                               tekst(QStringLiteral("kol3"))},
                                      this);
    Ekran->setHorizontalHeader(new TNaglowekGrupy(Qt::Horizontal, Ekran));
    Ekran->setModel(m_model);
    Ekran->setItemDelegate(new TDelegatGrupy(m_dane, Ekran));
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(36);
    Ekran->horizontalHeader()->setFixedHeight(18);
    Ekran->setColumnWidth(0, 77);
    Ekran->setColumnWidth(1, 150);
    Ekran->setColumnWidth(2, 36);
    // the age column takes what the fixed width leaves, so that "30d. 23h" is never cut
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setShowGrid(false);
    Ekran->setMouseTracking(true);
    Ekran->viewport()->installEventFilter(this);
    Ekran->installEventFilter(this);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);

    auto zwykly = [this](const QString &t, const char *nazwa) {
        auto *b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        return b;
    };
    auto lub = [this](const char *klucz, const char *domyslny) {
        const QString t = tekst(QString::fromLatin1(klucz));
        return t.isEmpty() ? QString::fromUtf8(domyslny) : t;
    };
    bWyb = zwykly(lub("cb1", "Pojazdy"), "bWyb");
    Button12 = zwykly(lub("cb2", "Opcje"), "Button12");
    Button15 = zwykly(lub("cb3", "Szczegóły"), "Button15");
    sbMapa = przycisk(lub("cb4", "Mapa"), "sbMapa", this);
    sbAnim1 = przycisk(lub("cb5", "Animacja"), "sbAnim1", this);
    sbSkala = przycisk(lub("cb6", "Skala"), "sbSkala", this);
    sbMapa->setToolTip(QStringLiteral("Wciśnięty: podwójne kliknięcie zapisuje ślad pojazdu do pliku eksportu."));
    pSkala = new QWidget(this);
    pSkala->setObjectName(QStringLiteral("pSkala"));
    pSkala->hide();
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(lub(QStringLiteral("sk%1").arg(i + 1).toLatin1().constData(),
                                      QByteArray::number(i + 1).constData()),
                                  pSkala);
        b->setObjectName(QStringLiteral("Button%1").arg(6 + i));
        b->setGeometry(4 + 46 * i, 4, 42, 22);
        connect(b, &QPushButton::clicked, this, [this, i] { ZmienSkale(i + 1); });
    }
    pSkala->resize(kSzerokosc, 30);
    Status1 = new QLabel(this);
    Status1->setObjectName(QStringLiteral("Status1"));
    Status1->setFrameShape(QFrame::StyledPanel);
    Status2 = new QLabel(this);
    Status2->setObjectName(QStringLiteral("Status2"));
    Status2->setFrameShape(QFrame::StyledPanel);

    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("PopupMenu1"));
    Menu->addAction(QStringLiteral("Usuń"), this, &TOSledzenieMapaZewnetrzna::Usun);
    Menu->addAction(QStringLiteral("Usuń wszystkie"), this, &TOSledzenieMapaZewnetrzna::UsunWszystkie);
    Menu->addAction(QStringLiteral("Żądanie pozycji wybranych w trybie SMS"), this,
                    &TOSledzenieMapaZewnetrzna::ZadaniePozycjiWybranych);
    Menu->addAction(QStringLiteral("Żądanie pozycji wszystkich w trybie SMS"), this,
                    &TOSledzenieMapaZewnetrzna::ZadaniePozycjiWszystkich);
    Menu->addAction(QStringLiteral("Szczegóły"), this, &TOSledzenieMapaZewnetrzna::Button15Click);
    // the current row's vehicle note, where the program has the note
    QAction *notatka = Menu->addAction(QStringLiteral("Notatka pojazdu"));
    notatka->setObjectName(QStringLiteral("NotatkaPojazdu"));
    connect(notatka, &QAction::triggered, this, [this] {
        const QModelIndex cur = Ekran->currentIndex();
        const TRekPodgladuPojazdu *p = cur.isValid() ? m_dane.PojazdWiersza(cur.row() + 1) : nullptr;
        const auto &hak = velmo::sledzenie::hakiOkienNW().notatkaPojazdu;
        if (p && p->SN > 0 && hak)
            hak(p->SN);
    });
    connect(Menu, &QMenu::aboutToShow, this,
            [notatka] { notatka->setEnabled(bool(velmo::sledzenie::hakiOkienNW().notatkaPojazdu)); });

    connect(Ekran, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Menu->popup(Ekran->viewport()->mapToGlobal(p)); });
    connect(Ekran, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { EkranDblClick(i.row() + 1); });
    connect(bWyb, &QPushButton::clicked, this, &TOSledzenieMapaZewnetrzna::bWybClick);
    connect(Button12, &QPushButton::clicked, this, &TOSledzenieMapaZewnetrzna::Button12Click);
    connect(Button15, &QPushButton::clicked, this, &TOSledzenieMapaZewnetrzna::Button15Click);
    connect(sbMapa, &QToolButton::clicked, this, [this](bool on) {
        // "Mapa" and "Animacja": at most one of them down
        if (on)
            sbAnim1->setChecked(false);
        sbMapaClick();
    });
    connect(sbAnim1, &QToolButton::clicked, this, &TOSledzenieMapaZewnetrzna::sbAnim1Click);
    connect(sbSkala, &QToolButton::toggled, pSkala, &QWidget::setVisible);
    TiRefresh.setInterval(500);
    connect(&TiRefresh, &QTimer::timeout, this, &TOSledzenieMapaZewnetrzna::TiRefreshTimer);
    TiRefresh.start();
    connect(&TiMapy, &QTimer::timeout, this, &TOSledzenieMapaZewnetrzna::TiMapyTimer);

    TSledzenieKlawiszowe::TUslugi u;
    u.parametry = [this] {
        return parametryAnimacji();
    };
    u.konfiguracja = [this] {
        if (m_uslugi.konfiguracja)
            return m_uslugi.konfiguracja();
        return TKonfiguracjaMapyZew::ZKonfiguracji();
    };
    u.czekaj = [this](int ms) {
        if (m_uslugi.czekaj) {
            m_uslugi.czekaj(ms);
            return;
        }
        QEventLoop petla;
        QTimer::singleShot(ms, &petla, &QEventLoop::quit);
        petla.exec();
    };
    u.miejsceOkna = [this] {
        return miejsceMapy();
    };
    u.naWierzch = [this] {
        raise();
        activateWindow();
    };
    u.zegarImportu = [this](bool on) {
        if (on)
            TiMapy.start(500);
        else
            TiMapy.stop();
    };
    u.status = [this](const QString &t) {
        Status1->setText(t);
    };
    u.ekran = [this] {
        return m_uslugi.ekran ? m_uslugi.ekran() : rozmiarEkranu(this);
    };
    u.tekst = [this](const QString &k) {
        return tekst(k);
    };
    u.przerwaSMS = [] {
        return oglowny ? oglowny->ConfigCfg.InterpretowacPrzerweJakoSMS : 0;
    };
    u.teraz = [] {
        return velmo::now();
    };
    u.ikony = [](const TRekPodgladuPojazdu &p) {
        std::vector<QImage> w;
        for (int i = 0; i < StanUrzadzenia::kLiczbaWpisow; ++i) {
            // the same icons as the cell's strip: the source byte and the picture number
            const std::uint8_t *e
                    = p.Wejscia.data() + StanUrzadzenia::kRozmiarWpisu * std::size_t(i);
            if (e[0] == 0)
                break;
            w.push_back(ObrazekIkonyWejscia(e[0], velmo::le::czytaj<std::int32_t>(e + 8)));
        }
        return w;
    };
    m_sledzenie = std::make_unique<TSledzenieKlawiszowe>(m_dane, std::move(u));
    m_parametryWlasne.Wczytaj();
    m_parametryWlasne.ObliczObszar(rozmiarEkranu(this));
    ustawDostepnosc();
    uklad();
    Robocze::UstawGradientyFormy(this);
}

TOSledzenieMapaZewnetrzna::~TOSledzenieMapaZewnetrzna() = default;

QString TOSledzenieMapaZewnetrzna::tekst(const QString &klucz) const
{
    return m_teksty.value(klucz);
}

bool TOSledzenieMapaZewnetrzna::TrybTransportPlus() const
{
    const QString rodzaj = m_uslugi.rodzajMapyZew ? m_uslugi.rodzajMapyZew()
                                                  : (oglowny ? oglowny->ConfigCfg.ZewMapa1_Rodzaj : QString());
    return rodzaj == QStringLiteral("Transport+");
}

void TOSledzenieMapaZewnetrzna::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    try {
        m_dane.NowyStanPojazdu(idPojazdu, stan);
    } catch (const std::exception &e) {
        TraceBledySledzenia(QStringLiteral("a23: ") + QString::fromUtf8(e.what()));
    }
}

void TOSledzenieMapaZewnetrzna::Pokaz()
{
    show();
    raise();
    activateWindow();
}

void TOSledzenieMapaZewnetrzna::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (TrybTransportPlus()) {
        for (QWidget *w : {static_cast<QWidget *>(sbSkala), static_cast<QWidget *>(Button12),
                           static_cast<QWidget *>(sbMapa)}) {
            w->setEnabled(false);
            w->hide();
        }
    } else {
        ustawDostepnosc();
        Button12->setEnabled(true);
        sbMapa->setEnabled(true);
        Button12->show();
        sbMapa->show();
        sbSkala->show();
    }
    odswiezWiersze();
    m_dane.NiePokazane = false;
    if (e->spontaneous())
        return;
    if (m_uslugi.zarejestrowane && OOGlowneVL && OOGlowneVL->isVisible()) {
        OOGlowneVL->DodajPrzyciskOkna(this, QStringLiteral("Pojazdy"), true, kPodgladParametrow);
        // at the left edge directly under the main window, down to the work area's bottom
        const QRect glowne = OOGlowneVL->frameGeometry();
        const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
        const int dol = ekran ? ekran->availableGeometry().bottom() : glowne.bottom() + 600;
        move(glowne.left(), glowne.bottom() + 1);
        resize(kSzerokosc, std::max(200, dol - glowne.bottom() - (frameGeometry().height() - height())));
    }
}

void TOSledzenieMapaZewnetrzna::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // never above the main window's bottom edge
    if (m_uslugi.zarejestrowane && OOGlowneVL && OOGlowneVL->isVisible()) {
        const int granica = OOGlowneVL->frameGeometry().bottom() + 1;
        if (frameGeometry().top() < granica)
            move(x(), granica);
    }
    zadokujOknoPojazdu();
}

void TOSledzenieMapaZewnetrzna::zadokujOknoPojazdu()
{
    if (OknoPojazdu && OknoPojazdu->isVisible())
        OknoPojazdu->move(frameGeometry().right() + 1, frameGeometry().top());
}

void TOSledzenieMapaZewnetrzna::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    uklad();
}

void TOSledzenieMapaZewnetrzna::uklad()
{
    const int h = height(), w = width();
    const int statusH = 20;
    Ekran->setGeometry(0, 0, w, std::max(40, h - 72));
    const int bw = (w - 16) / 3;
    bWyb->setGeometry(4, h - 66, bw, 22);
    Button12->setGeometry(8 + bw, h - 66, bw, 22);
    Button15->setGeometry(12 + 2 * bw, h - 66, bw, 22);
    sbMapa->setGeometry(4, h - 43, bw, 22);
    sbAnim1->setGeometry(8 + bw, h - 43, bw, 22);
    sbSkala->setGeometry(12 + 2 * bw, h - 43, bw, 22);
    pSkala->setGeometry(0, h - 216, w, 30);
    Status1->setGeometry(0, h - statusH, 100, statusH);
    Status2->setGeometry(100, h - statusH, w - 100, statusH);
}

void TOSledzenieMapaZewnetrzna::odswiezWiersze()
{
    m_model->odswiez();
    if (m_model->rowCount() > 0)
        Ekran->selectRow(0);
}

void TOSledzenieMapaZewnetrzna::programMapyNiedostepny()
{
    // told once per run: every later step against the missing program does nothing
    static bool powiedziano = false;
    if (powiedziano)
        return;
    powiedziano = true;
    Robocze::KomunikatOkna(0, 0, QStringLiteral("Program mapy zewnętrznej nie jest dostępny."),
                           QStringLiteral("Warning"));
}

void TOSledzenieMapaZewnetrzna::bWybClick()
{
    TSledzenieMapaZewnetrznaLogika &d = m_dane;
    d.Zamrozone = true;
    d.Wybieranie = true;
    const std::vector<std::int32_t> obecne = d.IdyGrupy();
    std::optional<std::vector<std::int32_t>> ids;
    if (m_uslugi.wybor) {
        ids = m_uslugi.wybor(obecne);
    } else if (OWyborPojazdow2) {
        velmo::VehiclePicker &w = OWyborPojazdow2->Dane;
        w.TrybWyboru = 'W';
        w.PomijanyPojazd = 0;
        w.DozwoloneSN.clear();
        w.WyczyscWybor();
        for (std::int32_t id : obecne)
            w.Wybrane.push_back({id, 0});
        OWyborPojazdow2->exec();
        if (w.Wynik == 1) {
            ids.emplace();
            for (const TRekWybranyPojazd &v : w.Wybrane)
                ids->push_back(v.IdPojazdu);
        }
        w.WyczyscWybor();
    }
    if (ids && !d.DodajPojazdy(*ids))
        Robocze::KomunikatOkna(0, 0, tekst(QStringLiteral("kom2")), QStringLiteral("Warning"));
    d.Zamrozone = false;
    d.Wybieranie = false;
    odswiezWiersze();
}

void TOSledzenieMapaZewnetrzna::WybierzWszystkie()
{
    std::vector<std::int32_t> ids;
    if (m_uslugi.wszystkie) {
        ids = m_uslugi.wszystkie();
    } else if (OWarstwaBaz) {
        for (const auto &v : OWarstwaBaz->Pojazdy())
            ids.push_back(v->Id);
    }
    m_dane.Zamrozone = true;
    m_dane.Wybieranie = true;
    if (!m_dane.DodajPojazdy(ids))
        Robocze::KomunikatOkna(0, 0, tekst(QStringLiteral("kom2")), QStringLiteral("Warning"));
    m_dane.Zamrozone = false;
    m_dane.Wybieranie = false;
    odswiezWiersze();
    if (TrybTransportPlus() && m_dane.LiczbaPojazdow() > 0) {
        m_dane.SledzonyId = m_dane.IdyGrupy().front();
        sbAnim1->setChecked(true);
        sbAnim1Click();
    }
}

bool TOSledzenieMapaZewnetrzna::SterowaniePulpitem()
{
    return velmo::desktopControl().available() && velmo::keySynth().available();
}

QString TOSledzenieMapaZewnetrzna::PodpowiedzBrakuSterowania()
{
    return QStringLiteral(
            "Sterowanie programem mapy zewnętrznej nie jest dostępne w tym systemie.");
}

TParametryAnimacji *TOSledzenieMapaZewnetrzna::parametryAnimacji()
{
    if (m_uslugi.parametry)
        return m_uslugi.parametry();
    return OParametryAnimacji ? &OParametryAnimacji->Dane : &m_parametryWlasne;
}

void TOSledzenieMapaZewnetrzna::ustawDostepnosc()
{
    if (TrybTransportPlus())
        return;
    // without control of the desktop the following cannot run; the trail export of "Mapa" stays,
    // for an import by hand
    const bool jest = SterowaniePulpitem();
    const QString podpowiedz = jest ? QString() : PodpowiedzBrakuSterowania();
    sbAnim1->setEnabled(jest);
    sbAnim1->setToolTip(podpowiedz);
    sbSkala->setEnabled(jest && sbAnim1->isChecked());
    sbSkala->setToolTip(podpowiedz);
    for (QPushButton *b : pSkala->findChildren<QPushButton *>())
        b->setEnabled(jest);
    if (!jest) {
        sbAnim1->setChecked(false);
        m_sledzenie->Animacja = false;
    }
}

QRect TOSledzenieMapaZewnetrzna::miejsceMapy() const
{
    if (m_uslugi.miejsceMapy)
        return m_uslugi.miejsceMapy();
    // right of this window, from under the main window to the bottom of the work area
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect caly = ekran ? ekran->geometry() : QRect(QPoint(0, 0), QSize(1280, 1024));
    const QRect roboczy = ekran ? ekran->availableGeometry() : caly;
    const int lewa = frameGeometry().right() + 1;
    const int gora = OOGlowneVL && OOGlowneVL->isVisible()
                             ? OOGlowneVL->frameGeometry().bottom() + 1
                             : frameGeometry().top();
    return QRect(QPoint(lewa, gora), QPoint(caly.right(), roboczy.bottom()));
}

void TOSledzenieMapaZewnetrzna::sbAnim1Click()
{
    if (TrybTransportPlus()) {
        sbSkala->setEnabled(false);
        if (!sbAnim1->isChecked()) {
            m_sledzenie->Animacja = false;
            return;
        }
        // without the outside program's automation: told once, and the button does not stay down
        if (!OObslugaMTPlusCOM || !OObslugaMTPlusCOM->SprobujPolaczyc()) {
            sbAnim1->setChecked(false);
            programMapyNiedostepny();
            return;
        }
        if (OknoPojazdu && OknoPojazdu->isVisible()) {
            OknoPojazdu->close();
            OknoPojazdu.clear();
        }
        // the first show one second later
        const TParametryAnimacji *p = parametryAnimacji();
        m_tikTP = std::max(1, p->Okres) * 2 - 2;
        m_centrujTP = true;
        m_sledzenie->Animacja = true;
        return;
    }
    TSledzenieKlawiszowe &sl = *m_sledzenie;
    if (!SterowaniePulpitem()) {
        sbAnim1->setChecked(false);
        sbSkala->setEnabled(false);
        return;
    }
    const bool wcisniety = sbAnim1->isChecked();
    if (!wcisniety && sl.KrokTrwa) {
        // a step is on its way (waiting with events handled): it must end first
        sbAnim1->setChecked(true);
        return;
    }
    sbSkala->setEnabled(wcisniety);
    if (!wcisniety) {
        sl.Animacja = false;
        sbSkala->setChecked(false);
        return;
    }
    sbMapa->setChecked(false);
    if (OknoPojazdu && OknoPojazdu->isVisible()) {
        OknoPojazdu->close();
        OknoPojazdu.clear();
    }
    const QModelIndex cur = Ekran->currentIndex();
    int wiersz = 0;
    if (m_dane.LiczbaPojazdow() == 0
        || sl.WybierzSledzony(cur.isValid() ? cur.row() + 1 : 1, &wiersz) < 0) {
        sbAnim1->setChecked(false);
        sbSkala->setEnabled(false);
        return;
    }
    if (wiersz > 0)
        Ekran->selectRow(wiersz - 1);
    sl.Animacja = true;
}

void TOSledzenieMapaZewnetrzna::sbMapaClick()
{
    if (TrybTransportPlus() || !SterowaniePulpitem())
        return;
    m_sledzenie->UruchomProgram();
}

void TOSledzenieMapaZewnetrzna::Button12Click()
{
    TParametryAnimacji *p = parametryAnimacji();
    TSledzenieKlawiszowe &sl = *m_sledzenie;
    sl.OpcjeOtwarte = true;
    const int skala = p->Skala;
    const std::array<int, 4> marginesy{p->MarginesL, p->MarginesP, p->MarginesG, p->MarginesD};
    if (OParametryAnimacji) {
        OParametryAnimacji->move(frameGeometry().left(), frameGeometry().top() + 42);
        OParametryAnimacji->exec();
    }
    sl.PoOpcjach(skala, marginesy);
}

void TOSledzenieMapaZewnetrzna::ZmienSkale(int przycisk)
{
    m_sledzenie->ZmienSkale(TSledzenieKlawiszowe::SkalaPrzycisku(przycisk));
    sbSkala->setChecked(false);
}

void TOSledzenieMapaZewnetrzna::TiMapyTimer()
{
    m_sledzenie->KrokImportu();
}

void TOSledzenieMapaZewnetrzna::KrokSledzeniaTransportPlus()
{
    if (!sbAnim1->isChecked() || !OObslugaMTPlusCOM || m_dane.Zajety)
        return;
    ++m_tikTP;
    if (m_tikTP % (std::max(1, parametryAnimacji()->Okres) * 2) != 0)
        return;
    m_dane.Zajety = true;
    std::vector<TWierszSledzeniaMapy> wiersze;
    {
        WaitLockGuard lock(m_dane.Blokada(), TSledzenieMapaZewnetrznaLogika::kCzekanieOdczytuMs);
        if (lock)
            for (int n = 1; n <= m_dane.LiczbaPojazdow(); ++n) {
                const TRekPodgladuPojazdu *p = m_dane.PojazdWiersza(n);
                if (!p || (p->Stan.IdZdarzenia() == 0 && p->Stan.Czas() == 0))
                    continue;
                TWierszSledzeniaMapy w;
                w.Stan = p->Stan;
                w.OstatnieDane = p->CzasStanu;
                w.Nazwa = fromCp1250(p->Nazwa).trimmed();
                w.Status = p->Stan.Stan2();
                w.Satelity = p->Stan.u8(TRekZdarzenieStare::kOffsetLST);
                wiersze.push_back(std::move(w));
            }
    }
    // the module keeps pointers into the rows until it has shown them
    OObslugaMTPlusCOM->PrzygotujPojazdySledzenia(wiersze);
    OObslugaMTPlusCOM->PokazPojazdySledzenia(frameGeometry());
    if (m_centrujTP) {
        m_centrujTP = false;
        CentrujZaznaczonyPojazd();
    }
    m_dane.Zajety = false;
}

void TOSledzenieMapaZewnetrzna::CentrujZaznaczonyPojazd()
{
    if (!OObslugaMTPlusCOM)
        return;
    const QModelIndex cur = Ekran->currentIndex();
    double szer = 0, dl = 0;
    {
        WaitLockGuard lock(m_dane.Blokada(), TSledzenieMapaZewnetrznaLogika::kCzekanieOdczytuMs);
        if (!lock)
            return;
        const TRekPodgladuPojazdu *p = m_dane.PojazdWiersza(cur.isValid() ? cur.row() + 1 : 1);
        if (!p || (p->Stan.IdZdarzenia() == 0 && p->Stan.Czas() == 0))
            return;
        const TRekZdarzenieStare &s = p->Stan;
        if (s.SzerokoscDDMM() == 0 && s.SzerokoscUlamek() == 0 && s.DlugoscDDMM() == 0
            && s.DlugoscUlamek() == 0)
            return;
        szer = Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek());
        dl = Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek());
    }
    OObslugaMTPlusCOM->UstawWidok(10, dl, szer);
}

void TOSledzenieMapaZewnetrzna::EkranDblClick(int wiersz)
{
    const TRekPodgladuPojazdu *p = m_dane.PojazdWiersza(wiersz);
    if (TrybTransportPlus() && !sbAnim1->isChecked()) {
        sbAnim1->setChecked(true);
        sbAnim1Click();
        return;
    }
    if (!p)
        return;
    if (!TrybTransportPlus() && sbAnim1->isChecked()) {
        // another vehicle followed from the start
        m_sledzenie->SledzWiersz(wiersz);
        return;
    }
    if (!sbMapa->isChecked()) {
        // the one-vehicle window opened from here follows the row
        if (auto *o = dynamic_cast<OknoSledzenia *>(OknoPojazdu.data()))
            o->UstawPojazd(p->Id);
        return;
    }
    // "Mapa" down: the vehicle's trail for the outside program to import
    const QString plik = m_uslugi.plikEksportu ? m_uslugi.plikEksportu()
                                               : (oglowny ? oglowny->ConfigCfg.ZewMapa1_PlikEksportu : QString());
    if (plik.isEmpty() || !m_dane.EksportujSlad(p->Id, plik)) {
        TraceBledySledzenia(QStringLiteral("a30: ślad pojazdu %1 nie zapisany do \"%2\"").arg(p->Id).arg(plik));
        return;
    }
    // without control of the desktop the file stays for an import by hand
    if (SterowaniePulpitem())
        m_sledzenie->UruchomImport();
}

void TOSledzenieMapaZewnetrzna::Button15Click()
{
    if (!velmo::CzyFunkcjaAktywna(51))
        return;
    if (OknoPojazdu && OknoPojazdu->isVisible()) {
        OknoPojazdu->close();
        OknoPojazdu.clear();
        return;
    }
    OknoSledzenia *o = OZarzadzanieSledzeniem ? OZarzadzanieSledzeniem->NowyPodgladPojazdu() : nullptr;
    auto *w = o ? qobject_cast<QWidget *>(o->Obiekt()) : nullptr;
    if (!w)
        return;
    OknoPojazdu = w;
    zadokujOknoPojazdu();
    const QModelIndex cur = Ekran->currentIndex();
    if (const TRekPodgladuPojazdu *p = m_dane.PojazdWiersza(cur.isValid() ? cur.row() + 1 : 1))
        o->UstawPojazd(p->Id);
}

std::vector<int> TOSledzenieMapaZewnetrzna::WierszeZaznaczone() const
{
    std::vector<int> w;
    for (const QModelIndex &i : Ekran->selectionModel()->selectedRows())
        w.push_back(i.row() + 1);
    std::sort(w.begin(), w.end());
    return w;
}

void TOSledzenieMapaZewnetrzna::Usun()
{
    if (m_dane.Usun(WierszeZaznaczone()))
        odswiezWiersze();
}

void TOSledzenieMapaZewnetrzna::UsunWszystkie()
{
    if (m_dane.UsunWszystkie())
        odswiezWiersze();
}

void TOSledzenieMapaZewnetrzna::ZadaniePozycjiWybranych()
{
    if (!Robocze::Potwierdz())
        return;
    if (m_dane.ZadaniePozycjiSMS(WierszeZaznaczone()) > 0)
        velmo::ui().showMessage(QStringLiteral("Wykonano rozkazy żądania pozycji"), QStringLiteral("Wykonano"),
                                velmo::MessageKind::Information);
}

void TOSledzenieMapaZewnetrzna::ZadaniePozycjiWszystkich()
{
    if (!Robocze::Potwierdz())
        return;
    m_dane.ZadaniePozycjiSMSWszystkich();
    velmo::ui().showMessage(QStringLiteral("Wykonano rozkazy żądania pozycji"), QStringLiteral("Wykonano"),
                            velmo::MessageKind::Information);
}

void TOSledzenieMapaZewnetrzna::TiRefreshTimer()
{
    if (!m_dane.TikOdswiezania())
        return;
    m_dane.OdswiezanieTrwa = true;
    if (m_model->rowCount() != m_dane.LiczbaWierszy() - 1)
        m_model->odswiez();
    else
        m_model->odswiezKomorki();
    m_dane.OdswiezanieTrwa = false;
    if (TrybTransportPlus()) {
        KrokSledzeniaTransportPlus();
        return;
    }
    m_sledzenie->Animacja = sbAnim1->isChecked();
    m_sledzenie->KrokSledzenia();
    Status1->setFrameShadow(m_sledzenie->Migniecie ? QFrame::Raised : QFrame::Sunken);
}

void TOSledzenieMapaZewnetrzna::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_M) {
        if (!sbAnim1->isEnabled())
            return;
        sbAnim1->setChecked(!sbAnim1->isChecked());
        sbAnim1Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TOSledzenieMapaZewnetrzna::eventFilter(QObject *o, QEvent *e)
{
    if (o == Ekran && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex cur = Ekran->currentIndex();
            if (cur.isValid())
                EkranDblClick(cur.row() + 1);
            return true;
        }
    }
    if (o == Ekran->viewport() && e->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QModelIndex i = Ekran->indexAt(p);
        QString hint;
        if (i.isValid() && i.column() == 0 && p.y() - Ekran->visualRect(i).top() >= 19)
            hint = m_dane.OpisIkony(i.row() + 1, p.x() - Ekran->visualRect(i).left() - 1);
        Status2->setText(hint);
    }
    return QWidget::eventFilter(o, e);
}

void TOSledzenieMapaZewnetrzna::closeEvent(QCloseEvent *e)
{
    if (m_dane.Wybieranie || m_dane.Zajety) {
        e->ignore();
        return;
    }
    e->accept();
    m_zamknieta = true;
    sbAnim1->setChecked(false);
    m_dane.Zamrozone = true;
    m_dane.Zamykanie = true;
    TiRefresh.stop();
    TiMapy.stop();
    m_sledzenie->Animacja = false;
    const QSize ekran = rozmiarEkranu(this);
    if (OTerminalPomoce && ekran.height() >= frameGeometry().top() + 100)
        OTerminalPomoce->ZapiszOkno(frameGeometry(), kWpisKonfPoz, ekran);
    if (m_uslugi.zarejestrowane) {
        if (OOGlowneVL)
            OOGlowneVL->UsunPrzyciskOkna(this);
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->ZamknietoPodgladParametrow(this);
    }
}

void ZarejestrujPodgladParametrow()
{
    TOZarzadzanieSledzeniem::UstawFabryke(kPodgladParametrow, []() -> OknoSledzenia * {
        return new TOSledzenieMapaZewnetrzna();
    });
}

} // namespace velmo::sledzenie
