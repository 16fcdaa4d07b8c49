#include "tables/ui/TablesShots.h"

#include "platform/ui/Shots.h"
#include "tables/ui/ExpImpXML_Opcje.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

namespace velmo {

void registerTablesShots()
{
    registerShot(QStringLiteral("TOExpImpXML_Opcje"), [] { return new TOExpImpXML_Opcje(); });
    // the picker with drivers, in one-entry mode and in several mode with marked entries
    auto drivers = [](TOWyborZBazyXMLPojedynczy &w) {
        const char16_t *names[] = {u"Adamczyk Paweł",   u"Bąk Zofia",         u"Czerwiński Tomasz",
                                   u"Dąbrowska Anna",   u"Kowalczyk Marek",   u"Kowalski Jan",
                                   u"Król Ewa",         u"Lewandowski Piotr", u"Nowak Katarzyna",
                                   u"Śliwiński Robert", u"Wójcik Agnieszka",  u"Zieliński Michał"};
        std::int32_t id = 1001;
        for (const char16_t *n : names)
            w.model().dodaj(QString::fromUtf16(n), id++);
    };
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
        for (std::int32_t id : {1002, 1005, 1006, 1009})
            w->DodajZaznaczony(id);
        return w;
    });
}

} // namespace velmo
