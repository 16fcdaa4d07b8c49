/*
 * Builds two example windows with sample data, shows them and registers their builders for
 * screenshots under the class names of the windows. In both, the data must be in place before
 * show, because the windows read it in their show events.
 */
#include "ecodriving/ui/style/StyleJazdyPojazdow.h"
#include "ecodriving/ui/style/StyleJazdySzablonyParams.h"
#include "platform/ui/Shots.h"

#include <QTableView>

namespace {

// "Style jazdy pojazdów" over a table of its own: eight vehicles, two city and two road
// templates (one shared), boundary speeds, one vehicle without templates; "Drogowy" row sorted.
class TStyleJazdyShot : public TOStyleJazdySzablonyPojazdy
{
public:
    // The base is initialised before m_tabela, so the pointer is still filled when it is
    // dereferenced. Moving it afterwards does not move the table, so the reference held by the
    // base stays valid.
    explicit TStyleJazdyShot(std::unique_ptr<TOBXML_SzablonySJ> tabela)
        : TOStyleJazdySzablonyPojazdy(*tabela)
        , m_tabela(std::move(tabela))
    {}

private:
    std::unique_ptr<TOBXML_SzablonySJ> m_tabela;
};

QWidget *styleJazdyShot()
{
    auto tabela = std::make_unique<TOBXML_SzablonySJ>();
    auto szablon = [&](const char *nazwa) {
        auto r = std::make_unique<TRekSzablonSJ>();
        tabela->NowyRekord(*r);
        r->NAZWA = QString::fromUtf8(nazwa);
        // The id is read before the record is moved into the table, since r is empty after that.
        const std::int32_t id = r->XID;
        tabela->Dodaj(std::move(r));
        tabela->Sortuj();
        return id;
    };
    const std::int32_t miasto = szablon("Miasto spokojne");
    const std::int32_t dostawy = szablon("Dostawy miejskie");
    const std::int32_t trasa = szablon("Trasa krajowa");
    const std::int32_t autostrada = szablon("Autostrada");
    // A 0 means no template or no speed. Vehicle 6 is missing on purpose of the picture: it is in
    // the list of vehicles below but has no assignment.
    const struct
    {
        std::int32_t id, miejski, drogowy, predkosc;
    } przypisania[] = {{1, miasto, trasa, 60},    {2, miasto, autostrada, 70},
                       {3, dostawy, trasa, 50},   {4, dostawy, 0, 0},
                       {5, 0, autostrada, 0},     {7, miasto, trasa, 60},
                       {8, dostawy, autostrada, 55}};
    for (const auto &p : przypisania) {
        if (p.miejski)
            tabela->PrzypiszSzablon(p.id, p.miejski, true);
        if (p.drogowy)
            tabela->PrzypiszSzablon(p.id, p.drogowy, false);
        tabela->UstawPredkoscGraniczna(p.id, p.predkosc);
    }
    tabela->Sortuj();
    auto *w = new TStyleJazdyShot(std::move(tabela));
    // Replaces the source of the vehicles, and has to come before show, whose first show event
    // calls Pokaz.
    w->Logika().pojazdy = [] {
        return std::vector<std::pair<std::int32_t, QString>>{
                {1, QStringLiteral("MAN TGX 04 PO 4521K")},   {2, QStringLiteral("Scania R450 WZ 88211")},
                {3, QStringLiteral("Iveco Daily PZ 1E302")},  {4, QStringLiteral("Fiat Ducato PO 7H113")},
                {5, QStringLiteral("Volvo FH 2 GD 50012")},   {6, QStringLiteral("Skoda Octavia PO 12AB")},
                {7, QStringLiteral("DAF XF 9 WR 34561")},     {8, QStringLiteral("Renault Master KR 9F04")}};
    };
    // Not shown yet, so the id is only stored; the row of vehicle 3 is selected during show.
    w->UstawPojazd(3);
    w->show();
    return w;
}

QWidget *parametryShot()
{
    auto *d = new TOStyleJazdySzablonyParams;
    // FormShow copies Parametry into the edits, so values set after show would not appear. The
    // other parameters keep their defaults.
    d->Parametry.Ekonomia[0].Prog = 450;
    d->Parametry.Ekonomia[1].Prog = 250;
    d->show();
    return d;
}

} // namespace

namespace velmo {

void registerStyleTemplatesShots()
{
    registerShot(QStringLiteral("TOStyleJazdySzablonyPojazdy"), styleJazdyShot);
    registerShot(QStringLiteral("TOStyleJazdySzablonyParams"), parametryShot);
}

} // namespace velmo
