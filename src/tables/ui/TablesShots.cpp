/*
 * Hands registerShot a name and a function for each window, and the function builds that window
 * filled with sample entries written here. The address list goes through a real TOBXML_Adresy
 * table into a pick list model, while the pickers get their entries put straight into their own
 * model. Nothing is built during registration itself unless registerShot calls the function.
 */
#include "tables/ui/TablesShots.h"

#include "platform/ui/Shots.h"
#include "tables/BXML_Adresy.h"
#include "tables/ui/ExpImpXML_Opcje.h"
#include "tables/ui/WyborXWieleKolumn.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

namespace velmo {

void registerTablesShots()
{
    // The window has no parent, so whoever calls the function receives a plain pointer and has to
    // delete it.
    registerShot(QStringLiteral("TOExpImpXML_Opcje"), [] { return new TOExpImpXML_Opcje(); });
    // the saved addresses of the address search
    registerShot(QStringLiteral("TOWyborXWieleKolumn"), [] {
        TOBXML_Adresy tabela;
        const char16_t *adresy[][5] = {
                {u"Baza Wola", u"Polska", u"Warszawa", u"Połczyńska", u"31"},
                {u"Klient Kraków", u"Polska", u"Kraków", u"Wielicka", u"28a"},
                {u"Magazyn Łódź", u"Polska", u"Łódź", u"Zakładowa", u"90"},
                {u"Odbiorca Berlin", u"Niemcy", u"Berlin", u"Alt-Moabit", u"101"},
                {u"Serwis Poznań", u"Polska", u"Poznań", u"Gnieźnieńska", u"7"},
                {u"Terminal Gdańsk", u"Polska", u"Gdańsk", u"Kontenerowa", u"1"},
                {u"Zajezdnia Wrocław", u"Polska", u"Wrocław", u"Krakowska", u"180"}};
        for (const auto &a : adresy) {
            auto r = std::make_unique<TRekAdres>();
            tabela.NowyRekord(*r);
            r->NAZWA = QString::fromUtf16(a[0]);
            r->S_KR = QString::fromUtf16(a[1]);
            r->S_MS = QString::fromUtf16(a[2]);
            r->S_UL = QString::fromUtf16(a[3]);
            r->S_NR = QString::fromUtf16(a[4]);
            // The table takes over the record and r is empty afterwards, so each pass makes a new
            // one.
            tabela.Dodaj(std::move(r));
        }
        auto *model = new WyborXWieleKolumn();
        tabela.WypelnijWybor(*model);
        auto *w = new TOWyborXWieleKolumn(*model);
        // The window keeps only a reference to the model. As its child the model lives as long as
        // the window and is deleted with it.
        model->setParent(w);
        return w;
    });
    // the picker with drivers, in one-entry mode and in several mode with marked entries
    auto drivers = [](TOWyborZBazyXMLPojedynczy &w) {
        const char16_t *names[] = {u"Adamczyk Paweł",   u"Bąk Zofia",         u"Czerwiński Tomasz",
                                   u"Dąbrowska Anna",   u"Kowalczyk Marek",   u"Kowalski Jan",
                                   u"Król Ewa",         u"Lewandowski Piotr", u"Nowak Katarzyna",
                                   u"Śliwiński Robert", u"Wójcik Agnieszka",  u"Zieliński Michał"};
        // Identifiers run upward from 1001 in the order of the names, so the twelve entries get
        // 1001 to 1012.
        std::int32_t id = 1001;
        for (const char16_t *n : names)
            w.model().dodaj(QString::fromUtf16(n), id++);
    };
    // The filling function is captured by value, because this function can be called after
    // registerTablesShots has returned.
    registerShot(QStringLiteral("TOWyborZBazyXMLPojedynczy"), [drivers] {
        auto *w = new TOWyborZBazyXMLPojedynczy();
        drivers(*w);
        return w;
    });
    // the saved routes as "Ładuj trasę" lists them
    registerShot(QStringLiteral("TOWyborZBazyXMLPojedynczy_trasy"), [] {
        auto *w = new TOWyborZBazyXMLPojedynczy();
        w->model().wypelnijTrasamiZapisanymi({{1, QStringLiteral("Poranna dostawa Wola")},
                                              {2, QStringLiteral("Hurtownia Ursus - tydzień 12")},
                                              {4, QStringLiteral("Magazyn Okęcie, nocna zmiana")},
                                              {7, QStringLiteral("Trasa Łódź - Kutno")}});
        return w;
    });
    registerShot(QStringLiteral("TOWyborZBazyXMLPojedynczy_wiele"), [drivers] {
        auto *w = new TOWyborZBazyXMLPojedynczy();
        drivers(*w);
        w->UstawWieleZaznaczen(true);
        // These are the second, fifth, sixth and ninth entries, so marked and unmarked rows stand
        // next to each other.
        for (std::int32_t id : {1002, 1005, 1006, 1009})
            w->DodajZaznaczony(id);
        return w;
    });
}

} // namespace velmo
