#include "fleet/ui/LMEdycjaKlientow.h"

#include "agriculture/ui/FunkcjeOkien.h"
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/RoboczeKomunikaty.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

enum KlKolumna { kKlNazwa = 0, kKlTelefon, kKlOpis, kKlXID };

// The seven edits of an address page: their name prefixes and captions.
const std::array<std::pair<const char *, const char *>, TLMEdycjaKlientowLogika::LiczbaPolAdresu>
        kKlPolaAdresu = {{{"KrajEdit", "Kraj:"},
                          {"MiastoEdit", "Miasto:"},
                          {"UlicaEdit", "Ulica:"},
                          {"NRDomEdit", "NR Lokalu:"},
                          {"KodEdit", "Kod Pocztowy:"},
                          {"Kontakt1Edit", "Telefon kontaktowy 1:"},
                          {"Kontakt2Edit", "Telefon kontaktowy 2:"}}};

QPointer<TLMEdycjaKlientowForm> gKlOkno;

} // namespace

TLMEdycjaKlientowForm::TLMEdycjaKlientowForm(QWidget *parent, const QString &folder)
    : QWidget(parent)
    , Logika(folder)
{
    setWindowTitle(QStringLiteral("Klienci"));
    setObjectName(QStringLiteral("TLMEdycjaKlientowForm"));
    utworzKontrolki();
    GridRefresh();
    if (Logika.Tabela->LiczbaRekordow() > 0) {
        Logika.Biezacy = Logika.Tabela->Rekord(0)->XID;
        Logika.WstawDaneWForme(Logika.Biezacy);
    }
    polaZLogiki();
    new Qarn_Funkcje::TDokowanieZBelki(this);
}

TLMEdycjaKlientowForm::~TLMEdycjaKlientowForm() = default;

void TLMEdycjaKlientowForm::utworzKontrolki()
{
    resize(1100, 680);
    GrupaEdycji = new QGroupBox(QStringLiteral("Edycja Klienta"), this);
    auto *uklad = new QGridLayout(GrupaEdycji);
    uklad->setContentsMargins(8, 6, 8, 8);
    uklad->setHorizontalSpacing(10);
    auto *lewa = new QFormLayout;
    // the long captions above their fields, so that the fields keep the group's width
    lewa->setRowWrapPolicy(QFormLayout::WrapAllRows);
    lewa->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    NazwaEdit = new QLineEdit(GrupaEdycji);
    NazwaEdit->setMaxLength(40);
    TelefonEdit = new QLineEdit(GrupaEdycji);
    TelefonEdit->setMaxLength(TOBXML_Klienci::kTelefon);
    OpisMemo = new QPlainTextEdit(GrupaEdycji);
    OpisMemo->setFixedHeight(60);
    lewa->addRow(QStringLiteral("Nazwa Klienta:"), NazwaEdit);
    lewa->addRow(QStringLiteral("Telefon Klienta:(np +48 605 123 456)"), TelefonEdit);
    lewa->addRow(QStringLiteral("Opis Klienta:"), OpisMemo);
    uklad->addLayout(lewa, 0, 0);

    Strony = new QTabWidget(GrupaEdycji);
    for (int k = 1; k <= TLMEdycjaKlientowLogika::kStrony; ++k) {
        auto *strona = new QWidget(Strony);
        auto *f = new QFormLayout(strona);
        f->setContentsMargins(6, 6, 6, 6);
        f->setVerticalSpacing(3);
        for (const auto &[prefiks, podpis] : kKlPolaAdresu) {
            auto *e = new QLineEdit(strona);
            e->setObjectName(QString::fromLatin1(prefiks) + QString::number(k));
            f->addRow(QString::fromUtf8(podpis), e);
        }
        Strony->addTab(strona, QStringLiteral("Adres %1").arg(k));
    }
    uklad->addWidget(Strony, 0, 1);
    uklad->setColumnStretch(0, 1);
    uklad->setColumnStretch(1, 1);

    auto *przyciski = new QGridLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj Klienta"), GrupaEdycji);
    bUsun = new QPushButton(QStringLiteral("Usuń Klienta"), GrupaEdycji);
    bZapisz = new QPushButton(QStringLiteral("Zapisz Zmiany"), GrupaEdycji);
    bUsunWszystkich = new QPushButton(QStringLiteral("Usuń Wszystkich"), GrupaEdycji);
    bEksport = new QPushButton(QStringLiteral("Eksportuj na Serwer"), GrupaEdycji);
    bImport = new QPushButton(QStringLiteral("Importuj z Serwera"), GrupaEdycji);
    bPokaz = new QPushButton(QStringLiteral("Pokaż na Mapie"), GrupaEdycji);
    // the client's own actions above, the server's and the map's below
    const std::array<QPushButton *, 7> wszystkie
            = {bDodaj, bUsun, bZapisz, bUsunWszystkich, bEksport, bImport, bPokaz};
    for (size_t i = 0; i < wszystkie.size(); ++i)
        przyciski->addWidget(wszystkie[i], int(i / 4), int(i % 4));
    uklad->addLayout(przyciski, 1, 0, 1, 2);

    using velmo::grid::ColumnSpec;
    const auto kolumna = [](int id, const char *podpis, int szer) {
        ColumnSpec s;
        s.id = id;
        s.caption = QString::fromLatin1(podpis);
        s.widthHint = szer;
        return s;
    };
    Model = new velmo::grid::RowTableModel<TWierszKlienta>(
            {{kolumna(kKlNazwa, "Nazwa", 200),
              [](const TWierszKlienta &w) { return QVariant(w.Nazwa); },
              {}},
             {kolumna(kKlTelefon, "Telefon", 120),
              [](const TWierszKlienta &w) { return QVariant(w.Telefon); },
              {}},
             {kolumna(kKlOpis, "Opis", 200),
              [](const TWierszKlienta &w) { return QVariant(w.Opis); },
              {}},
             {kolumna(kKlXID, "XID", 70),
              [](const TWierszKlienta &w) { return QVariant(QString::number(w.XID)); },
              {}}},
            this);
    Siatka = new velmo::ReportGridView(this);
    Siatka->setModel(Model);
    Siatka->setFooterEnabled(false);
    // the farm grids' filter: "*" before a typed value
    Siatka->setFilterPattern(velmo::grid::FilterPattern::EndsWith);
    Siatka->applyLayout();
    Siatka->setFilterRowVisible(true);
    Siatka->setIncrementalSearch(true);
    Siatka->setSearchColumn(kKlNazwa);
    QTableView *t = Siatka->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto maluj = [](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &) {
        const bool zaznaczony = o.state & QStyle::State_Selected;
        TStylRolniczy s;
        if (zaznaczony)
            s = Qarn_Funkcje::StylLubDomyslny("cxWybPojazdowSelected", o.font);
        else
            s.czcionka = o.font;
        p->fillRect(o.rect, s.tlo ? *s.tlo
                                  : (zaznaczony ? o.palette.color(QPalette::Highlight)
                                                : o.palette.color(QPalette::Base)));
        p->setPen(QColor(222, 222, 222));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->setFont(s.czcionka);
        p->setPen(zaznaczony && !s.tlo ? o.palette.color(QPalette::HighlightedText) : s.tekst);
        p->drawText(o.rect.adjusted(4, 0, -4, 0), int(Qt::AlignLeft | Qt::AlignVCenter), o.text);
    };
    for (int c : {kKlNazwa, kKlTelefon, kKlOpis, kKlXID})
        Siatka->setCellPainter(c, maluj);
    Qarn_Funkcje::UstawStylFiltra(Siatka, font());

    PanelMapy = new QWidget(this);
    PanelMapy->setAutoFillBackground(true);
    Mapa = new TOQarn_DefinicjaObszaruVuzIvivor(PanelMapy);
    Mapa->UstawOsadzony();
    // a plain map of marked addresses: no area list and no fit-to-field
    for (QWidget *c : std::initializer_list<QWidget *>{Mapa->cbObszary, Mapa->btnZoomFit})
        if (c)
            c->hide();
    Mapa->Logika.Punkty.assign(size_t(TRekKlient::kLokalizacje), {0.0, 0.0});
    auto *ukladMapy = new QVBoxLayout(PanelMapy);
    ukladMapy->setContentsMargins(0, 0, 0, 0);
    ukladMapy->addWidget(Mapa);
    Mapa->show();
    bZastosuj = new QPushButton(QStringLiteral("Zastosuj"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bZastosuj, bZamknij})
        b->setMinimumWidth(110);

    connect(bDodaj, &QPushButton::clicked, this, [this] { DodajClick(); });
    connect(bUsun, &QPushButton::clicked, this, [this] { UsunClick(); });
    connect(bZapisz, &QPushButton::clicked, this, [this] { ZapiszClick(); });
    connect(bUsunWszystkich, &QPushButton::clicked, this, [this] { UsunWszystkichClick(); });
    connect(bEksport, &QPushButton::clicked, this, [this] { EksportClick(); });
    connect(bImport, &QPushButton::clicked, this, [this] { ImportClick(); });
    connect(bPokaz, &QPushButton::clicked, this, [this] { PokazNaMapieClick(); });
    connect(bZastosuj, &QPushButton::clicked, this, [this] { Logika.Tabela->Zapisz(); });
    connect(bZamknij, &QPushButton::clicked, this, [this] { close(); });
    connect(t, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            WierszClick(Siatka->modelRowAt(i.row()));
    });
    rozmiesc();
}

QLineEdit *TLMEdycjaKlientowForm::PoleStrony(const QString &prefiks, int strona) const
{
    return findChild<QLineEdit *>(prefiks + QString::number(strona));
}

void TLMEdycjaKlientowForm::rozmiesc()
{
    const int w = width(), h = height();
    const int lewaSzer = std::max(420, int(w * 0.48));
    const int grupaWys = std::min(std::max(300, GrupaEdycji->sizeHint().height()), h - 160);
    // the edit group 35 pixels from the bottom, the grid above it with 15 pixels between them
    GrupaEdycji->setGeometry(8, h - 35 - grupaWys, lewaSzer, grupaWys);
    Siatka->setGeometry(8, 8, lewaSzer, std::max(60, GrupaEdycji->y() - 15 - 8));
    // the map to 15 pixels from the right edge and 40 from the bottom
    const int mx = lewaSzer + 18;
    PanelMapy->setGeometry(mx, 8, std::max(100, w - 15 - mx), std::max(100, h - 40 - 8));
    const int srodek = PanelMapy->x() + PanelMapy->width() / 2;
    const int y = PanelMapy->geometry().bottom() - 55;
    bZastosuj->setGeometry(srodek - 150, y, bZastosuj->minimumWidth(),
                           bZastosuj->sizeHint().height());
    bZamknij->setGeometry(srodek + 30, y, bZamknij->minimumWidth(), bZamknij->sizeHint().height());
    bZastosuj->raise();
    bZamknij->raise();
}

void TLMEdycjaKlientowForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rozmiesc();
}

void TLMEdycjaKlientowForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_pokazane)
        return;
    m_pokazane = true;
    Qarn_Funkcje::UstawPolozenie(this, Qarn_Funkcje::TPolozenieOkna{});
    rozmiesc();
    velmo::registerOnWindowBar(this, QStringLiteral("Baza Klientów "), false, kRodzajOkna);
}

void TLMEdycjaKlientowForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    m_pokazane = false;
    velmo::unregisterFromWindowBar(this);
}

void TLMEdycjaKlientowForm::GridRefresh()
{
    std::vector<TWierszKlienta> rows;
    rows.reserve(size_t(Logika.Tabela->LiczbaRekordow()));
    for (const auto &r : Logika.Tabela->Rekordy)
        rows.push_back({r->NAZWA, r->S_NRT, r->S_OP, r->XID});
    Model->setRows(std::move(rows));
}

void TLMEdycjaKlientowForm::polaZLogiki()
{
    const auto &p = Logika.Pola;
    NazwaEdit->setText(p.Nazwa);
    TelefonEdit->setText(p.Telefon);
    OpisMemo->setPlainText(p.Opis);
    for (int k = 1; k <= TLMEdycjaKlientowLogika::kStrony; ++k)
        for (size_t f = 0; f < kKlPolaAdresu.size(); ++f)
            if (QLineEdit *e = PoleStrony(QString::fromLatin1(kKlPolaAdresu[f].first), k))
                e->setText(p.Adresy[size_t(k - 1)][f]);
}

void TLMEdycjaKlientowForm::PolaDoLogiki()
{
    auto &p = Logika.Pola;
    p.Nazwa = NazwaEdit->text();
    p.Telefon = TelefonEdit->text();
    p.Opis = OpisMemo->toPlainText();
    for (int k = 1; k <= TLMEdycjaKlientowLogika::kStrony; ++k)
        for (size_t f = 0; f < kKlPolaAdresu.size(); ++f)
            if (QLineEdit *e = PoleStrony(QString::fromLatin1(kKlPolaAdresu[f].first), k))
                p.Adresy[size_t(k - 1)][f] = e->text();
}

void TLMEdycjaKlientowForm::WstawDaneWForme(std::int32_t xid)
{
    Logika.WstawDaneWForme(xid);
    polaZLogiki();
}

void TLMEdycjaKlientowForm::ResetujPolaFormy()
{
    Logika.ResetujPolaFormy();
    polaZLogiki();
}

void TLMEdycjaKlientowForm::WierszClick(int wiersz)
{
    if (wiersz < 0 || wiersz >= int(Model->rows().size()))
        return;
    const std::int32_t xid = Model->row(wiersz).XID;
    PolaDoLogiki();
    Logika.WybierzKlienta(xid);
    GridRefresh();
    polaZLogiki();
}

void TLMEdycjaKlientowForm::DodajClick()
{
    PolaDoLogiki();
    if (Logika.Biezacy != 0)
        Logika.Edytujrekord(Logika.Biezacy);
    Logika.DodajKlienta();
    GridRefresh();
    polaZLogiki();
}

void TLMEdycjaKlientowForm::ZapiszClick()
{
    PolaDoLogiki();
    Logika.ZapiszZmiany();
    GridRefresh();
}

void TLMEdycjaKlientowForm::zajety(const std::function<void()> &akcja)
{
    if (m_zajety)
        return;
    m_zajety = true;
    const std::array<QPushButton *, 9> przyciski
            = {bDodaj,  bUsun,  bZapisz,   bUsunWszystkich, bEksport,
               bImport, bPokaz, bZastosuj, bZamknij};
    for (QPushButton *b : przyciski)
        b->setEnabled(false);
    const auto wolny = qScopeGuard([this, przyciski] {
        for (QPushButton *b : przyciski)
            b->setEnabled(true);
        m_zajety = false;
    });
    akcja();
}

void TLMEdycjaKlientowForm::UsunClick()
{
    zajety([this] {
        Logika.UsunKlienta();
        polaZLogiki();
        GridRefresh();
    });
}

void TLMEdycjaKlientowForm::UsunWszystkichClick()
{
    zajety([this] {
        Logika.UsunWszystkich();
        polaZLogiki();
        GridRefresh();
    });
}

void TLMEdycjaKlientowForm::EksportClick()
{
    zajety([this] {
        PolaDoLogiki();
        if (Logika.Biezacy != 0)
            Logika.Edytujrekord(Logika.Biezacy);
        Logika.Eksportuj();
        GridRefresh();
    });
}

void TLMEdycjaKlientowForm::ImportClick()
{
    zajety([this] {
        if (Logika.Importuj() == 200) {
            GridRefresh();
            Logika.WstawDaneWForme(Logika.Biezacy);
            polaZLogiki();
        }
    });
}

void TLMEdycjaKlientowForm::PokazNaMapieClick()
{
    zajety([this] {
        PolaDoLogiki();
        const TLMEdycjaKlientowLogika::TWidokMapy w = Logika.PokazNaMapie();
        GridRefresh();
        Mapa->Logika.Punkty = w.Punkty;
        Mapa->LMPokazNaMapie(w.SrodekSzer, w.SrodekDlug);
    });
}

void registerClientsWindow()
{
    velmo::registerCommandWindow(QStringLiteral("TLMEdycjaKlientowForm"),
                                 [](QWidget *) -> QWidget * {
                                     // no owner: the main window closes and frees it when it closes
                                     // itself
                                     if (!gKlOkno)
                                         gKlOkno = new TLMEdycjaKlientowForm(nullptr);
                                     return gKlOkno;
                                 });
}
