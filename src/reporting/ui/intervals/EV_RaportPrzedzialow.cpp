#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "platform/UiServices.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/intervals/EV_RPrzedz_Zadanie.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"
#include "reporting/ui/intervals/WyborCBox.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_FakturyTank.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <unordered_map>

using namespace EV_RPrzedz;

namespace {

QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

// The summary page's cells, painted by the summary itself.
class TModelPodsumowania : public QAbstractTableModel
{
public:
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
        try {
            return m_p.TekstKomorkiPodsumowania(index.column(), index.row()).Tekst;
        } catch (const std::exception &) {
            return QStringLiteral("error");
        }
    }
    void Przeladuj()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TPodsumowanieOkresow &m_p;
};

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
    ePojazd = new QLineEdit(t("Wybierz pojazd"), tlo);
    ePojazd->setReadOnly(true);
    ePojazd->setMinimumWidth(200);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->installEventFilter(this);
    eOdD = new QDateEdit(tlo);
    eDoD = new QDateEdit(tlo);
    for (QDateEdit *d : {eOdD, eDoD}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    BitBtn1 = new QPushButton(t("Opcje"), tlo);
    BitBtn9 = new QPushButton(t("Określ przedziały"), tlo);
    BitBtn8 = new QPushButton(t("Tylko wybrane przedziały"), tlo);
    BitBtn7 = new QPushButton(t("Odczytaj szablon przedziałów"), tlo);
    BitBtn10 = new QPushButton(t("Zapisz szablon przedziałów"), tlo);
    cbIgnorujBraki = new QCheckBox(t("Ignoruj braki"), tlo);
    cbPrzelicz = new QCheckBox(t("Przelicz"), tlo);
    cbAutoPrzelicz = new QCheckBox(t("Automatycznie"), tlo);
    cbPominCache = new QCheckBox(t("Z serwera"), tlo);
    bWyznacz = new QPushButton(t("Wyznacz"), tlo);
    bWyznacz->setDefault(true);
    gora->addWidget(ePojazd);
    gora->addWidget(eOdD);
    gora->addWidget(eDoD);
    gora->addWidget(BitBtn1);
    gora->addWidget(BitBtn9);
    gora->addWidget(BitBtn8);
    gora->addWidget(BitBtn7);
    gora->addWidget(BitBtn10);
    dodajPrzyciskiWyjscia(tlo, gora);
    gora->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{cbIgnorujBraki, cbPrzelicz, cbAutoPrzelicz,
                                                       cbPominCache, bWyznacz})
        gora->addWidget(w);
    lay->addLayout(gora);

    pp1 = new QTabWidget(tlo);
    Ekran = new TSiatkaPrzedzialow(pp1);
    EkranPods = new QTableView(pp1);
    auto *model = new TModelPodsumowania(Podsumowanie, EkranPods);
    EkranPods->setModel(model);
    EkranPods->setItemDelegate(new TRysowaniePodsumowania(Podsumowanie, EkranPods));
    EkranPods->horizontalHeader()->hide();
    EkranPods->verticalHeader()->hide();
    EkranPods->setShowGrid(false);
    pp1->addTab(Ekran, t("Szczegóły"));
    pp1->addTab(EkranPods, t("Podsumowanie"));
    lay->addWidget(pp1, 1);

    Opcje = new TOEV_RpPrzedzOpcje(this);
    WyborDefinicji = new TOWyborCBox(this);
    PokazDialog = [](QDialog &d) {
        d.exec();
    };
    connect(BitBtn8, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn8Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn7Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn10Click);
    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::bWyznaczClick);
    connect(BitBtn9, &QPushButton::clicked, this, &TOEV_RaportPrzedzialow::BitBtn9Click);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (!bWyznacz->isEnabled())
            return;
        if (Opcje->exec() == QDialog::Accepted)
            ObliczPojazd();
    });

    // the sample heading before the first computation
    m_wzorDef.NZ = t("Przedział");
    m_wzorDef.KT = velmo::kolorRGB(207, 0, 67);
    m_wzorDef.KN = velmo::kolorRGB(255, 255, 255);
    auto wzor = std::make_unique<TRekPrzedzial>();
    wzor->Definicja = &m_wzorDef;
    wzor->Numer = 1;
    m_wzor.push_back(std::move(wzor));
    TLiniaPrzedzialu l;
    l.Wiersz = m_wzor.front().get();
    Linie.push_back(l);
    Ekran->UstawLinie(&Linie, true);

    cbIgnorujBraki->setChecked(EV_RaportOgolny::CzytajIgnorujBraki());
    const TDateTime teraz = velmo::now();
    const QDate dzis = velmo::toQDateTime(teraz).date();
    eOdD->setDate(dzis.addDays(1 - dzis.dayOfWeek()));
    eDoD->setDate(dzis);
    Robocze::UstawGradientyFormy(this);
    resize(1200, 600);
}

TOEV_RaportPrzedzialow::~TOEV_RaportPrzedzialow()
{
    Ekran->UstawLinie(nullptr, true);
}

TRekOpcjePrzedz TOEV_RaportPrzedzialow::OpcjeRaportu() const
{
    QByteArray b(TRekOpcjePrzedz::kRozmiar, '\0');
    for (int i = 0; i < TRekOpcjePrzedz::kRozmiar; ++i)
        b[i] = Opcje->Zaznaczone(i) ? 1 : 0;
    TRekOpcjePrzedz o;
    o.ustawBajty(b);
    return o;
}

bool TOEV_RaportPrzedzialow::TrybJednegoPojazdu() const
{
    return EV_RPrzedz::TrybJednegoPojazdu(OpcjeRaportu(), int(Pojazdy.size()));
}

void TOEV_RaportPrzedzialow::UstawPojazd(std::int32_t id)
{
    IdPojazdu = id;
    ePojazd->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id));
}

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

TDateTime TOEV_RaportPrzedzialow::Do() const
{
    return velmo::fromQDate(eDoD->date());
}

void TOEV_RaportPrzedzialow::UstawOkres(TDateTime od, TDateTime doKonca)
{
    eOdD->setDate(velmo::toQDateTime(od).date());
    eDoD->setDate(velmo::toQDateTime(doKonca).date());
}

bool TOEV_RaportPrzedzialow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease)
        ePojazdClick();
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportPrzedzialow::wyczyscWyniki()
{
    Ekran->UstawLinie(nullptr, true);
    Linie.clear();
    Obliczenia.WyczyscWyniki();
    Podsumowanie.WyczyscPodsumowanie();
    Podsumowanie.WyczyscOkresy();
    m_zadania.clear();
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

void TOEV_RaportPrzedzialow::blokujWyznacz(bool blokuj)
{
    bWyznacz->setEnabled(!blokuj);
    cbPrzelicz->setEnabled(!blokuj);
}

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
    QPointer<TOEV_RaportPrzedzialow> self(this);
    WyslijZadanie(z, [self] {
        if (self)
            self->ZakonczPobieranie();
    });
    cbPrzelicz->setChecked(false);
}

EV_RPrzedz::TUstawieniaObliczen TOEV_RaportPrzedzialow::ustawienia() const
{
    TUstawieniaObliczen u;
    velmo::OperationReportOptions o;
    o.Wczytaj();
    u.OpcjeROgol = o.Rekord;
    u.PierwszyDzien = Od();
    u.OstatniDzien = Do();
    return u;
}

std::vector<TZadaniePojazdu> TOEV_RaportPrzedzialow::zadania(const TUstawieniaObliczen &u)
{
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
    if (oglowny)
        oglowny->ZapiszIgnorujBraki(cbIgnorujBraki->isChecked());
    const TDateTime teraz = velmo::now();
    if (velmo::dayNumber(Do()) > velmo::dayNumber(teraz))
        eDoD->setDate(velmo::toQDateTime(teraz).date());
    wczytajDefinicjeObliczenia();
    const TUstawieniaObliczen u = ustawienia();
    m_zadania = zadania(u);
    TOEV_Odczyt czytnik;
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
    TObliczeniaPrzedzialow::TParametry p;
    Obliczenia.Oblicz(m_zadania, indeks, Definicje, Wybor, u, *Nazwy, p);
    cbAutoPrzelicz->setChecked(false);
    cbPominCache->setChecked(false);
    pokazWyniki();
}

void TOEV_RaportPrzedzialow::ObliczPojazd()
{
    if (m_zadania.empty())
        return;
    // the rows again from the day cache, every vehicle over its own events
    TOEV_Odczyt czytnik;
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
    TObliczeniaPrzedzialow::TParametry p;
    Obliczenia.Przelicz(m_zadania, indeks, Definicje, Wybor, ustawienia(), *Nazwy, p);
    pokazWyniki();
}

void TOEV_RaportPrzedzialow::pokazWyniki()
{
    const TRekOpcjePrzedz o = OpcjeRaportu();
    // the fuel data of each vehicle's events, for its rows' lines
    std::unordered_map<std::int32_t, TDanePaliwa> paliwo;
    for (const auto &w : Obliczenia.Pojazdy)
        paliwo[w->IdPojazdu] = {w->Flagi[6], w->Flagi[7]};
    Ekran->UstawLinie(nullptr, true);
    BudujLinie(
            Obliczenia.Przedzialy, o, [&](const TRekPrzedzial &r) { return paliwo[r.IdPojazdu]; },
            Linie);
    Ekran->UstawLinie(&Linie, TrybJednegoPojazdu());
    Podsumowanie.ObliczPodsumowanieOkresow(Obliczenia.Przedzialy, Od(), Do());
    Podsumowanie.BudujWierszePodsumowania(o);
    static_cast<TModelPodsumowania *>(EkranPods->model())->Przeladuj();
}

void TOEV_RaportPrzedzialow::BitBtn9Click()
{
    if (!bWyznacz->isEnabled())
        return;
    {
        TOEV_RpPrzedDefPrzedz edytor(this, m_folder);
        edytor.exec();
    }
    Wybor.clear();
    Definicje.WczytajDefinicje();
    ObliczPojazd();
}

void TOEV_RaportPrzedzialow::BitBtn8Click()
{
    if (!bWyznacz->isEnabled())
        return;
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
    Definicje.WczytajDefinicje();
    const auto wynik = SzablonyPrzedzialow::Zapisz(Definicje, plik, [](const QString &bin) {
        return Robocze::Potwierdz(t("Plik %1 już istnieje. Zastąpić go?").arg(bin));
    });
    if (wynik == SzablonyPrzedzialow::WynikZapisu::Blad)
        Robocze::Komunikat(t("Nie udało się zapisać szablonu przedziałów."), t("Uwaga"));
}

namespace velmo {

void registerIntervalReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportPrzedzialow"),
                          [](QWidget *owner) { return new TOEV_RaportPrzedzialow(owner); });
}

} // namespace velmo
