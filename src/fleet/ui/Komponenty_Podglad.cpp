#include "fleet/ui/Komponenty_Podglad.h"

#include "core/RoboczeDaty.h"
#include "core/TColor.h"
#include "events/CacheDanychB.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ObslAutoImport.h"
#include "shell/ui/OGlowneVL.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using velmo::kolorRGB;

namespace {

TOKomponenty_Podglad *gKompPodgladOkno = nullptr;

const QStringList &kompPodgladNaglowki()
{
    static const QStringList k{QStringLiteral("Nazwa"),      QStringLiteral("Typ"),
                               QStringLiteral("Kategoria1"), QStringLiteral("Kategoria2"),
                               QStringLiteral("Kategoria3"), QStringLiteral("Kategoria4"),
                               QStringLiteral("Pojazd"),     QStringLiteral("Czas"),
                               QStringLiteral("Miejsce")};
    return k;
}

} // namespace

TOKomponenty_Podglad *komponentyPodglad()
{
    return gKompPodgladOkno;
}

TOKomponenty_Podglad::TOKomponenty_Podglad(QWidget *owner, const QString &folder)
    : QWidget(owner, Qt::Window)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TOKomponenty_Podglad"));
    setWindowTitle(QStringLiteral("Podgląd komponentów"));
    nazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    otworzPodgladPojazdu = [](int lewo, int gora, std::int32_t id) {
        if (!OZarzadzanieSledzeniem)
            return false;
        velmo::sledzenie::OknoSledzenia *okno = OZarzadzanieSledzeniem->NowyPodgladPojazdu();
        if (!okno)
            return false;
        okno->UstawPolozenie(lewo, gora);
        okno->UstawPojazd(id);
        return true;
    };

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Model = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(Model);
    Ekran->setHeaderGradient(kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
    Ekran->setSelectionShade(90);
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(20);
    lay->addWidget(Ekran);
    connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        EkranDblClick(Ekran->proxy()->mapToSource(i).row() + 1);
    });
    odswiezSiatke();

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TOKomponenty_Podglad::Timer1Timer);
    if (OObslAutoImport)
        connect(OObslAutoImport, &TOObslAutoImport::komponentyZmienione, this,
                &TOKomponenty_Podglad::OdswiezZBazy, Qt::QueuedConnection);
    resize(1000, 480);
}

TOKomponenty_Podglad::~TOKomponenty_Podglad()
{
    if (gKompPodgladOkno == this)
        gKompPodgladOkno = nullptr;
}

void TOKomponenty_Podglad::odswiezSiatke()
{
    Model->Ustaw(9, int(Logika.WgNazwy.size()), [this](int kolumna, int wiersz, TKomorkaDruku &k) {
        if (wiersz == 0) {
            k.Tekst = kompPodgladNaglowki().value(kolumna);
            return;
        }
        const TRekPodgladKomponentu *e = Logika.WpisWiersza(wiersz);
        if (!e)
            return;
        k.Rozmiar = 10;
        k.Tlo = kolorRGB(255, 251, 240);
        k.Kolor = velmo::kKolorCzarny;
        switch (kolumna) {
        case 0:
            k.Tekst = e->Komponent.NAZWA;
            break;
        case 1:
            k.Tekst = BXML_Komponenty::NazwaRodzaju(e->Komponent.I_TP);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            k.Tekst = e->Komponent.S_K[size_t(kolumna - 2)];
            break;
        case 6:
            k.Tekst = e->Pojazd() != 0 && nazwaPojazdu ? nazwaPojazdu(e->Pojazd()) : QString();
            break;
        case 7:
            k.Tekst = e->Czas() > 0 ? QString::fromLatin1(Robocze::DataCzasTekst(e->Czas()))
                                    : QString();
            break;
        case 8:
            k.Tekst = e->Miejsce;
            break;
        default:
            break;
        }
    });
    Ekran->fitColumns();
}

void TOKomponenty_Podglad::OdswiezZBazy()
{
    Logika.OdswiezZBazy();
    odswiezSiatke();
}

void TOKomponenty_Podglad::Timer1Timer()
{
    if (!Logika.Tick() || Logika.ZmienioneWiersze.empty())
        return;
    const std::vector<int> &rows = Logika.ZmienioneWiersze;
    // only the changed rows are redrawn; the columns are fitted to the new texts
    for (int r : rows)
        Model->notifyRowsChanged(r - 1, r - 1);
    Ekran->fitColumns();
}

void TOKomponenty_Podglad::EkranDblClick(int wiersz)
{
    const TRekPodgladKomponentu *e = Logika.WpisWiersza(wiersz);
    if (!e || !otworzPodgladPojazdu)
        return;
    otworzPodgladPojazdu(frameGeometry().left(), frameGeometry().top(), e->Pojazd());
}

void TOKomponenty_Podglad::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    gKompPodgladOkno = this;
    OdswiezZBazy();
    Logika.Pokaz();
    Timer1.start();
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOKomponenty_Podglad::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    Timer1.stop();
    velmo::unregisterFromWindowBar(this);
}

void registerComponentsPreviewWindow()
{
    velmo::registerCommandWindow(QStringLiteral("TOKomponenty_Podglad"),
                                 [](QWidget *owner) -> QWidget * {
                                     if (!gKompPodgladOkno)
                                         gKompPodgladOkno = new TOKomponenty_Podglad(owner);
                                     return gKompPodgladOkno;
                                 });
}
