#include "fleet/ui/AppMobilLista.h"

#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

using AppMobilWpis = TAppMobilListaLogika::TWpis;

enum AppMobilKolumna { kAppMobilNr = 0, kAppMobilNazwa = 1 };

} // namespace

TOQarn_AppMobil_ListaAktywnosci::TOQarn_AppMobil_ListaAktywnosci(QWidget *parent,
                                                                 const QString &folderTabel)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOQarn_AppMobil_ListaAktywnosci"));
    setWindowTitle(QStringLiteral("Mobile - Lista aktywności"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QString folderProgramu = velmo::programFolder();
    if (!folderProgramu.endsWith(u'/'))
        folderProgramu += u'/';
    const QString folder = folderProgramu + QStringLiteral("raporty/AppMobil_ListaAktywnosci/");
    m_folderCfg = folder + QStringLiteral("cfg/");
    if (!QDir().mkpath(m_folderCfg))
        Robocze::Komunikat(QStringLiteral("Nie można utworzyć katalogu: ") + m_folderCfg,
                           QStringLiteral("Błąd"));
    m_logika = std::make_unique<TAppMobilListaLogika>(folderTabel, folder + QStringLiteral("log/"));
    ZapytajONazwe = [this](const QString &caption) -> std::optional<QString> {
        // the start-up's prompt, else one of this window's own for the time of the question
        std::unique_ptr<TOQarn_WprowadzTekst> wlasny;
        TOQarn_WprowadzTekst *d = OQarn_WprowadzTekst;
        if (!d) {
            wlasny = std::make_unique<TOQarn_WprowadzTekst>(this);
            d = wlasny.get();
        }
        const int dlugosc = d->edbNowyObszar->maxLength();
        const QString tytul = d->windowTitle();
        const auto przywroc = qScopeGuard([&] {
            d->edbNowyObszar->setMaxLength(dlugosc);
            d->setWindowTitle(tytul);
        });
        d->setWindowTitle(caption);
        d->edbNowyObszar->setMaxLength(TOQarn_BXML_Aktywnosc::kNazwa);
        d->edbNowyObszar->clear();
        d->exec();
        if (d->Wynik != 1)
            return std::nullopt;
        return d->edbNowyObszar->text();
    };

    resize(640, 480);
    auto *glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(8, 8, 8, 8);
    glowny->setSpacing(8);
    Zakladki = new QTabWidget(this);
    glowny->addWidget(Zakladki, 1);
    for (TStrona s : {TAppMobilListaLogika::Aktywnosci, TAppMobilListaLogika::Dzialania}) {
        auto *strona = new QWidget(Zakladki);
        Zakladki->addTab(strona, s == TAppMobilListaLogika::Aktywnosci
                                         ? QStringLiteral("Aktywności")
                                         : QStringLiteral("Działania"));
        utworzStrone(s, strona);
    }

    // the test page, shown by its key chord only
    StronaTestowa = new QWidget(Zakladki);
    auto *ukladTestu = new QVBoxLayout(StronaTestowa);
    auto *wiersz = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("XID:"), StronaTestowa);
    Edit1 = new QLineEdit(QStringLiteral("47003"), StronaTestowa);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    etykieta->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("pobierz"), StronaTestowa);
    wiersz->addWidget(etykieta);
    wiersz->addWidget(Edit1, 1);
    wiersz->addWidget(Button1);
    ukladTestu->addLayout(wiersz);
    Memo1 = new QPlainTextEdit(StronaTestowa);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    ukladTestu->addWidget(Memo1, 1);
    Zakladki->addTab(StronaTestowa, QStringLiteral("Dane z serwera"));
    Zakladki->setTabVisible(2, false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    btn_OK = new QPushButton(QStringLiteral("OK"), this);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    for (QPushButton *b : {btn_OK, btnAnuluj}) {
        b->setMinimumWidth(90);
        b->setAutoDefault(false);
        dol->addWidget(b);
    }
    glowny->addLayout(dol);
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, [this] { btnAnulujClick(); });
    connect(Zakladki, &QTabWidget::currentChanged, this, [this](int i) {
        // "Zastosuj" of the page shown is the default button
        for (int k = 0; k < 2; ++k)
            btn_Zastosuj[k]->setDefault(k == i);
    });
    TOQarn_cxDM::PrzylaczOkno(this, [this] { OdswiezWyglad(); });
}

TOQarn_AppMobil_ListaAktywnosci::~TOQarn_AppMobil_ListaAktywnosci()
{
    // nothing is saved or shown while the controls go
    m_zajety = true;
}

void TOQarn_AppMobil_ListaAktywnosci::utworzStrone(TStrona s, QWidget *strona)
{
    const bool akt = s == TAppMobilListaLogika::Aktywnosci;
    auto *uklad = new QHBoxLayout(strona);
    uklad->setContentsMargins(6, 6, 6, 6);
    uklad->setSpacing(8);

    m_model[s] = new velmo::grid::RowTableModel<AppMobilWpis>(
            {{velmo::grid::ColumnSpec{
                      kAppMobilNr, QStringLiteral("Nr"), Qt::AlignRight | Qt::AlignVCenter, 44,
                      true, velmo::grid::ValueKind::Integer, 0, velmo::grid::Aggregate::None, true},
              // the position in the order shown, not a value of the row
              [](const AppMobilWpis &) { return QVariant(); },
              {}},
             {velmo::grid::ColumnSpec{
                      kAppMobilNazwa,
                      akt ? QStringLiteral("Aktywność") : QStringLiteral("Działania"),
                      Qt::AlignLeft | Qt::AlignVCenter, 260, true, velmo::grid::ValueKind::Text, 0,
                      velmo::grid::Aggregate::None, true},
              [](const AppMobilWpis &w) { return QVariant(w.Nazwa); },
              {}}},
            this);
    auto *grid = new velmo::ReportGridView(strona);
    grid->setObjectName(akt ? QStringLiteral("tvAktywnosci") : QStringLiteral("tvDzialania"));
    tv[s] = grid;
    grid->setModel(m_model[s]);
    grid->setFooterEnabled(false);
    // every typed value gets a leading "*": "abc" matches at the end, "abc*" anywhere
    grid->setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    grid->setFilterValueLists(true);
    grid->setHeaderColumnMenu(true);
    grid->setIncrementalSearch(true);
    grid->setSearchColumn(kAppMobilNazwa);
    grid->applyLayout();
    grid->proxy()->setFilterableColumns([](int column) { return column == kAppMobilNazwa; });
    grid->setFilterRowVisible(true);
    QTableView *t = grid->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setMouseTracking(true);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->viewport()->installEventFilter(this);
    t->sortByColumn(m_model[s]->columnOf(kAppMobilNazwa), Qt::AscendingOrder);
    t->horizontalHeader()->setSectionResizeMode(m_model[s]->columnOf(kAppMobilNr),
                                                QHeaderView::Fixed);
    const auto maluj = [this, s](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
        const bool zaznaczony = o.state & QStyle::State_Selected;
        const bool podMysza = i.row() == m_wierszPodMysza[s];
        const TStylRolniczy st
                = zaznaczony ? Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowSelected", o.font)
                  : podMysza ? Qarn_Funkcje::StylLubDomyslny("cxWartoscHotTrack", o.font)
                             : Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowKolumny", o.font);
        const QColor tlo = st.tlo ? *st.tlo
                                  : (zaznaczony ? o.palette.color(QPalette::Highlight)
                                                : o.palette.color(QPalette::Base));
        p->fillRect(o.rect, tlo);
        p->setPen(QColor(222, 222, 222));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        const bool nr = i.data(velmo::grid::ColumnIdRole).toInt() == kAppMobilNr;
        const QString tekst = nr ? QString::number(i.row() + 1) : o.text;
        Qt::Alignment wyr = Qt::AlignLeft | Qt::AlignVCenter;
        if (nr)
            wyr = OQarn_cxDM
                          ? OQarn_cxDM->ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne"))
                                    .wyrownanie
                          : Qt::AlignRight | Qt::AlignVCenter;
        p->setFont(st.czcionka);
        p->setPen(st.tekst);
        p->drawText(o.rect.adjusted(4, 0, -4, 0), int(wyr), tekst);
    };
    grid->setCellPainter(kAppMobilNr, maluj);
    grid->setCellPainter(kAppMobilNazwa, maluj);
    Qarn_Funkcje::UstawStylFiltra(grid, font());
    uklad->addWidget(grid, 1);

    // the page's commands on the grid's menu
    QMenu *menu = grid->contextMenu();
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Dodaj")), &QAction::triggered, this,
            [this, s] { btn_DodajClick(s); });
    connect(menu->addAction(QStringLiteral("Usuń")), &QAction::triggered, this,
            [this, s] { btn_UsunClick(s); });
    connect(menu->addAction(QStringLiteral("Zaznacz wszystko")), &QAction::triggered, this,
            [this] { bbtn_ZaznaczWszystkoClick(); });
    connect(menu->addAction(QStringLiteral("Odznacz wszystko")), &QAction::triggered, this,
            [this] { bbtn_OdznaczWszystkoClick(); });
    connect(menu->addAction(QStringLiteral("Czyść filtry")), &QAction::triggered, this,
            [this] { bbtn_CzyscFiltryClick(); });

    auto *prawa = new QVBoxLayout;
    auto *grupa = new QGroupBox(akt ? QStringLiteral("Aktywność") : QStringLiteral("Działanie"),
                                strona);
    auto *ukladGrupy = new QVBoxLayout(grupa);
    et[s] = new QLineEdit(grupa);
    et[s]->setObjectName(akt ? QStringLiteral("etAktywnosc") : QStringLiteral("etDzialania"));
    et[s]->setMaxLength(TOQarn_BXML_Aktywnosc::kNazwa);
    btn_Zastosuj[s] = new QPushButton(QStringLiteral("Zastosuj"), grupa);
    btn_Zastosuj[s]->setDefault(akt);
    ukladGrupy->addWidget(et[s]);
    ukladGrupy->addWidget(btn_Zastosuj[s]);
    prawa->addWidget(grupa);
    btn_Dodaj[s] = new QPushButton(QStringLiteral("Dodaj"), strona);
    btn_Usun[s] = new QPushButton(QStringLiteral("Usuń"), strona);
    prawa->addWidget(btn_Dodaj[s]);
    prawa->addWidget(btn_Usun[s]);
    prawa->addStretch(1);
    btn_Eksportuj[s] = new QPushButton(QStringLiteral("Eksportuj\nna serwer"), strona);
    btn_Importuj[s] = new QToolButton(strona);
    btn_Importuj[s]->setText(QStringLiteral("Importuj\nz serwera"));
    btn_Importuj[s]->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btn_Importuj[s]->setPopupMode(QToolButton::MenuButtonPopup);
    btn_Importuj[s]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *menuImportu = new QMenu(btn_Importuj[s]);
    connect(menuImportu->addAction(QStringLiteral("Usuń nieistniejące na serwerze")),
            &QAction::triggered, this, [this] { bbtn_UsunNieistniejaceClick(); });
    btn_Importuj[s]->setMenu(menuImportu);
    btn_Importuj[s]->setMinimumHeight(btn_Eksportuj[s]->sizeHint().height());
    prawa->addWidget(btn_Eksportuj[s]);
    prawa->addWidget(btn_Importuj[s]);
    for (QWidget *b :
         {static_cast<QWidget *>(btn_Zastosuj[s]), static_cast<QWidget *>(btn_Dodaj[s]),
          static_cast<QWidget *>(btn_Usun[s]), static_cast<QWidget *>(btn_Eksportuj[s]),
          static_cast<QWidget *>(btn_Importuj[s])})
        b->setMinimumWidth(130);
    uklad->addLayout(prawa);

    connect(btn_Zastosuj[s], &QPushButton::clicked, this, [this] { btn_ZastosujClick(); });
    connect(btn_Dodaj[s], &QPushButton::clicked, this, [this, s] { btn_DodajClick(s); });
    connect(btn_Usun[s], &QPushButton::clicked, this, [this, s] { btn_UsunClick(s); });
    connect(btn_Eksportuj[s], &QPushButton::clicked, this, [this, s] { btn_EksportujClick(s); });
    connect(btn_Importuj[s], &QToolButton::clicked, this, [this, s] { btn_ImportujClick(s); });
    connect(t->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, s] {
        if (!m_zajety)
            OdswiezEdycje(s);
    });
    connect(t, &QTableView::clicked, this, [this, s](const QModelIndex &i) {
        if (m_zajety || liczbaZaznaczonych(s) != 1)
            return;
        const QModelIndex z = tv[s]->proxy()->mapToSource(i);
        if (!z.isValid())
            return;
        et[s]->setText(m_model[s]->row(z.row()).Nazwa);
        tv[s]->setSearchColumn(i.data(velmo::grid::ColumnIdRole).toInt());
    });
    connect(grid, &velmo::ReportGridView::filterChanged, this, [this, s] {
        m_wierszPodMysza[s] = -1;
        tv[s]->table()->viewport()->update();
    });
}

void TOQarn_AppMobil_ListaAktywnosci::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TOQarn_AppMobil_ListaAktywnosci::FormShow()
{
    Zakladki->setCurrentIndex(0);
    for (auto *g : tv)
        g->setColumnFilterText(kAppMobilNazwa, QString());
    Qarn_Funkcje::PolozNaSrodkuEkranu(this);
    OdswiezWyglad();
    m_logika->Wczytaj();
    for (TStrona s : {TAppMobilListaLogika::Aktywnosci, TAppMobilListaLogika::Dzialania}) {
        odswiezListe(s);
        pokazPierwszy(s);
    }
}

void TOQarn_AppMobil_ListaAktywnosci::OdswiezWyglad()
{
    ++m_odswiezeniaWygladu;
    if (OQarn_cxDM)
        OQarn_cxDM->OdswiezWyglad(Zakladki);
    for (auto *g : tv) {
        g->header()->viewport()->update();
        g->table()->viewport()->update();
    }
}

void TOQarn_AppMobil_ListaAktywnosci::PrzelaczDokowanie()
{
    if (m_zadokowane) {
        setGeometry(m_przedDokowaniem);
        m_zadokowane = false;
        return;
    }
    m_przedDokowaniem = geometry();
    // an all-zero place docks the window under the main window
    Qarn_Funkcje::UstawPolozenie(this, Qarn_Funkcje::TPolozenieOkna{});
    m_zadokowane = true;
}

TAppMobilListaLogika::TStrona TOQarn_AppMobil_ListaAktywnosci::AktywnaStrona() const
{
    return Zakladki->currentIndex() == 1 ? TAppMobilListaLogika::Dzialania
                                         : TAppMobilListaLogika::Aktywnosci;
}

void TOQarn_AppMobil_ListaAktywnosci::odswiezListe(TStrona s)
{
    m_zajety = true;
    const auto koniec = qScopeGuard([this] { m_zajety = false; });
    m_model[s]->setRows(m_logika->Lista(s));
    m_biezacy[s] = TBiezacy{};
    m_wierszPodMysza[s] = -1;
}

void TOQarn_AppMobil_ListaAktywnosci::pokazPierwszy(TStrona s)
{
    QTableView *t = tv[s]->table();
    if (tv[s]->proxy()->rowCount() == 0) {
        m_zajety = true;
        t->selectionModel()->clearSelection();
        m_zajety = false;
        et[s]->clear();
        m_biezacy[s] = TBiezacy{};
        return;
    }
    m_zajety = true;
    t->selectionModel()->setCurrentIndex(tv[s]->proxy()->index(0, 0),
                                         QItemSelectionModel::ClearAndSelect
                                                 | QItemSelectionModel::Rows);
    m_zajety = false;
    PokazZaznaczona(s);
}

void TOQarn_AppMobil_ListaAktywnosci::zaznaczXID(TStrona s, std::int32_t xid)
{
    for (int r = 0; r < m_model[s]->rowCount(); ++r) {
        if (m_model[s]->row(r).XID != xid)
            continue;
        const QModelIndex v = tv[s]->proxy()->mapFromSource(m_model[s]->index(r, 0));
        if (!v.isValid())
            break;
        m_zajety = true;
        tv[s]->table()->selectionModel()->setCurrentIndex(v, QItemSelectionModel::ClearAndSelect
                                                                     | QItemSelectionModel::Rows);
        tv[s]->table()->scrollTo(v);
        m_zajety = false;
        break;
    }
    OdswiezEdycje(s);
}

int TOQarn_AppMobil_ListaAktywnosci::liczbaZaznaczonych(TStrona s) const
{
    return int(tv[s]->table()->selectionModel()->selectedRows().size());
}

std::vector<int> TOQarn_AppMobil_ListaAktywnosci::zaznaczoneWiersze(TStrona s) const
{
    return tv[s]->selectedModelRows();
}

void TOQarn_AppMobil_ListaAktywnosci::PokazZaznaczona(TStrona s)
{
    m_wypelnianie = true;
    const auto koniec = qScopeGuard([this] { m_wypelnianie = false; });
    const std::vector<int> wiersze = zaznaczoneWiersze(s);
    if (wiersze.empty())
        return;
    const int w = wiersze.front();
    const AppMobilWpis &wpis = m_model[s]->row(w);
    if (const TRekBXML_AppMobil *r = m_logika->Rekord(s, wpis.XID)) {
        m_biezacy[s] = TBiezacy{true, r->S_NZ, w, r->XID};
        et[s]->setText(r->S_NZ);
    } else {
        m_biezacy[s] = TBiezacy{};
        et[AktywnaStrona()]->clear();
    }
}

bool TOQarn_AppMobil_ListaAktywnosci::zastosujZmiane(TStrona s)
{
    TBiezacy &b = m_biezacy[s];
    const QString tekst = et[s]->text();
    if (!b.jest || liczbaZaznaczonych(s) > 1 || tekst.isEmpty() || tekst == b.nazwa)
        return false;
    // the entry's own record, found by its id: after a rename onto another entry's name two
    // records may share a name, and the other one must not be renamed in its place
    if (!m_logika->ZmienNazwe(s, b.xid, tekst))
        return false;
    b.nazwa = tekst;
    const auto &lista = m_logika->Lista(s);
    for (int r = 0; r < m_model[s]->rowCount(); ++r)
        if (m_model[s]->row(r).XID == b.xid) {
            for (const AppMobilWpis &w : lista)
                if (w.XID == b.xid)
                    m_model[s]->setRow(r, w);
            break;
        }
    return true;
}

void TOQarn_AppMobil_ListaAktywnosci::OdswiezEdycje(TStrona s)
{
    if (m_zajety)
        return;
    m_zajety = true;
    const auto koniec = qScopeGuard([this] { m_zajety = false; });
    if (!m_wypelnianie)
        zastosujZmiane(s);
    const int n = liczbaZaznaczonych(s);
    if (n >= 2)
        return;
    if (n == 0) {
        et[s]->clear();
        m_biezacy[s] = TBiezacy{};
        return;
    }
    PokazZaznaczona(s);
}

void TOQarn_AppMobil_ListaAktywnosci::btn_ZastosujClick()
{
    zastosujZmiane(AktywnaStrona());
}

void TOQarn_AppMobil_ListaAktywnosci::btn_OKClick()
{
    zastosujZmiane(AktywnaStrona());
    accept();
}

void TOQarn_AppMobil_ListaAktywnosci::btnAnulujClick()
{
    reject();
}

void TOQarn_AppMobil_ListaAktywnosci::btn_DodajClick(TStrona s)
{
    if (m_wymiana)
        return;
    zastosujZmiane(s);
    const QString pytanie = s == TAppMobilListaLogika::Aktywnosci
                                    ? QStringLiteral("Podaj nazwę aktywności")
                                    : QStringLiteral("Podaj nazwę działania");
    const std::optional<QString> tekst = ZapytajONazwe ? ZapytajONazwe(pytanie) : std::nullopt;
    const std::optional<std::int32_t> xid = m_logika->Dodaj(s, tekst);
    if (!xid)
        return;
    odswiezListe(s);
    zaznaczXID(s, *xid);
}

void TOQarn_AppMobil_ListaAktywnosci::btn_UsunClick(TStrona s)
{
    if (m_wymiana)
        return;
    const std::vector<int> wiersze = zaznaczoneWiersze(s);
    if (wiersze.empty())
        return;
    std::vector<std::int32_t> xidy;
    for (int w : wiersze)
        xidy.push_back(m_model[s]->row(w).XID);
    bool usunieto = false;
    zZablokowanym([&] { usunieto = m_logika->Usun(s, xidy); });
    if (!usunieto)
        return;
    odswiezListe(s);
    pokazPierwszy(s);
}

void TOQarn_AppMobil_ListaAktywnosci::zZablokowanym(const std::function<void()> &praca, bool wylacz)
{
    // a request waits in a local event loop: the window keeps painting, and disabled it takes no
    // second click meanwhile
    m_wymiana = true;
    if (wylacz)
        setEnabled(false);
    Robocze::KursorCzekaj();
    praca();
    Robocze::KursorDomyslny();
    setEnabled(true);
    m_wymiana = false;
}

void TOQarn_AppMobil_ListaAktywnosci::btn_EksportujClick(TStrona s)
{
    if (m_wymiana)
        return;
    int status = 0;
    zZablokowanym([&] {
        zastosujZmiane(s);
        status = m_logika->Eksportuj(s);
    });
    if (status == 200) {
        odswiezListe(s);
        pokazPierwszy(s);
    }
}

void TOQarn_AppMobil_ListaAktywnosci::btn_ImportujClick(TStrona s)
{
    if (m_wymiana)
        return;
    zastosujZmiane(s);
    int status = 0;
    zZablokowanym([&] { status = m_logika->Importuj(s, false); });
    if (status == 200) {
        odswiezListe(s);
        pokazPierwszy(s);
    }
}

void TOQarn_AppMobil_ListaAktywnosci::bbtn_UsunNieistniejaceClick()
{
    if (m_wymiana)
        return;
    const TStrona s = AktywnaStrona();
    int status = 0;
    zZablokowanym([&] { status = m_logika->Importuj(s, true); });
    if (status == 200) {
        odswiezListe(s);
        pokazPierwszy(s);
    }
}

void TOQarn_AppMobil_ListaAktywnosci::bbtn_ZaznaczWszystkoClick()
{
    tv[AktywnaStrona()]->table()->selectAll();
}

void TOQarn_AppMobil_ListaAktywnosci::bbtn_OdznaczWszystkoClick()
{
    const TStrona s = AktywnaStrona();
    tv[s]->table()->clearSelection();
    et[s]->clear();
}

void TOQarn_AppMobil_ListaAktywnosci::bbtn_CzyscFiltryClick()
{
    tv[AktywnaStrona()]->setColumnFilterText(kAppMobilNazwa, QString());
}

void TOQarn_AppMobil_ListaAktywnosci::Button1Click()
{
    if (m_wymiana)
        return;
    QByteArray odpowiedz;
    int status = 0;
    zZablokowanym([&] { status = m_logika->PobierzAktywnosci(Edit1->text(), odpowiedz); });
    if (status != 200)
        return;
    m_aktywnosciSerwera = TAppMobilListaLogika::RozbierzAktywnosci(odpowiedz);
    Memo1->setPlainText(TAppMobilListaLogika::TekstAktywnosci(m_aktywnosciSerwera));
}

QString TOQarn_AppMobil_ListaAktywnosci::NazwaWWierszu(TStrona s, int wiersz) const
{
    const QModelIndex z = tv[s]->proxy()->mapToSource(tv[s]->proxy()->index(wiersz, 0));
    return z.isValid() ? m_model[s]->row(z.row()).Nazwa : QString();
}

int TOQarn_AppMobil_ListaAktywnosci::LiczbaWierszy(TStrona s) const
{
    return tv[s]->proxy()->rowCount();
}

void TOQarn_AppMobil_ListaAktywnosci::ZaznaczWiersze(TStrona s, const std::vector<int> &wiersze)
{
    QItemSelectionModel *sel = tv[s]->table()->selectionModel();
    bool pierwszy = true;
    for (int w : wiersze) {
        const QModelIndex i = tv[s]->proxy()->index(w, 0);
        if (pierwszy)
            sel->setCurrentIndex(i,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        pierwszy = false;
    }
}

void TOQarn_AppMobil_ListaAktywnosci::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Shift with keypad 4 (with Shift held the keypad may report its arrow instead)
    const Qt::KeyboardModifiers m = event->modifiers();
    if ((m & Qt::ControlModifier) && (m & Qt::ShiftModifier) && (m & Qt::KeypadModifier)
        && (event->key() == Qt::Key_4 || event->key() == Qt::Key_Left)) {
        Zakladki->setTabVisible(2, true);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TOQarn_AppMobil_ListaAktywnosci::event(QEvent *event)
{
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        PrzelaczDokowanie();
        return true;
    }
    return QDialog::event(event);
}

bool TOQarn_AppMobil_ListaAktywnosci::eventFilter(QObject *watched, QEvent *event)
{
    for (int s = 0; s < 2; ++s) {
        QTableView *t = tv[s] ? tv[s]->table() : nullptr;
        if (!t || watched != t->viewport())
            continue;
        switch (event->type()) {
        case QEvent::MouseMove: {
            const int w = t->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            if (w != m_wierszPodMysza[s]) {
                m_wierszPodMysza[s] = w;
                t->viewport()->update();
            }
            break;
        }
        case QEvent::Leave:
            m_wierszPodMysza[s] = -1;
            t->viewport()->update();
            break;
        case QEvent::Resize: {
            // the name column takes the width the "Nr" column leaves (its filter box follows)
            const int nr = t->columnWidth(m_model[s]->columnOf(kAppMobilNr));
            t->setColumnWidth(m_model[s]->columnOf(kAppMobilNazwa),
                              std::max(120, t->viewport()->width() - nr));
            break;
        }
        case QEvent::Wheel: {
            // one row per notch, the focus stays
            Qarn_Funkcje::PrzewinKolkiem(t, static_cast<QWheelEvent *>(event));
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TOQarn_AppMobil_ListaAktywnosci::done(int result)
{
    if (m_wymiana)
        return;
    QDialog::done(result);
}

void registerAppMobilListaAktywnosciWindow()
{
    velmo::registerCommandWindow(
            QStringLiteral("TOQarn_AppMobil_ListaAktywnosci"),
            [](QWidget *owner) -> QWidget * { return new TOQarn_AppMobil_ListaAktywnosci(owner); });
}
