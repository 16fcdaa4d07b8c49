// A haulier's activity and action lists, part of them already on the server, and the reports of
// two drivers as the test page lists them.
#include "fleet/ui/AppMobilShots.h"

#include "fleet/ui/AppMobilLista.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"

#include <QLineEdit>
#include <QTabWidget>

namespace velmo {

namespace appmobil_shots {

template<class Tab>
void zapisz(const std::vector<const char *> &nazwy, int naSerwerze)
{
    Tab t;
    t.Wczytaj();
    t.UsunWszystkie();
    int i = 0;
    for (const char *n : nazwy) {
        auto r = t.NowyRekord();
        r->DATA = 46080 + 0.4;
        r->S_NZ = QString::fromUtf8(n);
        // the first ones came from the server, the rest were added here
        r->XID = i < naSerwerze ? 3100 + i : -(i - naSerwerze + 1);
        r->XDATA = i < naSerwerze ? 46080.5 : 0;
        r->XMODDATA = r->XDATA > 0 ? r->XDATA : 46081.3;
        t.Dodaj(std::move(r));
        ++i;
    }
    t.Sortuj();
    t.Zapisz();
}

TOQarn_AppMobil_ListaAktywnosci *otworz()
{
    zapisz<TOQarn_BXML_Aktywnosc>({"Załadunek", "Rozładunek", "Tankowanie", "Ważenie",
                                   "Oczekiwanie na załadunek", "Przerwa", "Myjnia", "Serwis",
                                   "Postój nocny", "Odprawa celna", "Parkowanie"},
                                  8);
    zapisz<TOQarn_BXML_Dzialania>({"Dostawa", "Odbiór zwrotów", "Reklamacja", "Inwentaryzacja",
                                   "Podpisanie dokumentów", "Zdjęcie ładunku"},
                                  4);
    registerAppMobilListaAktywnosciWindow();
    auto *w = qobject_cast<TOQarn_AppMobil_ListaAktywnosci *>(
            createCommandWindow(QStringLiteral("TOQarn_AppMobil_ListaAktywnosci"), nullptr));
    w->resize(640, 460);
    w->show();
    return w;
}

} // namespace appmobil_shots

void registerAppMobilShots()
{
    registerShot(QStringLiteral("TOQarn_AppMobil_ListaAktywnosci"), [] {
        auto *w = appmobil_shots::otworz();
        w->tv[0]->setColumnFilterText(1, QStringLiteral("nie"));
        w->ZaznaczWiersze(TAppMobilListaLogika::Aktywnosci, {1});
        return w;
    });
    registerShot(QStringLiteral("TOQarn_AppMobil_ListaAktywnosci_Dzialania"), [] {
        auto *w = appmobil_shots::otworz();
        w->Zakladki->setCurrentIndex(1);
        w->ZaznaczWiersze(TAppMobilListaLogika::Dzialania, {2});
        return w;
    });
    registerShot(QStringLiteral("TOQarn_AppMobil_ListaAktywnosci_DaneZSerwera"), [] {
        auto *w = appmobil_shots::otworz();
        TAppMobilListaLogika &l = w->Logika();
        l.Adres = [] { return QStringLiteral("http://127.0.0.1/"); };
        l.IdSesji = [] { return QByteArray("S"); };
        l.Post = [](const QString &, const QByteArray &) {
            HttpResult r;
            r.sent = true;
            r.status = 200;
            const struct
            {
                const char *xid, *data, *obszar, *tekst, *lat, *lon;
            } raporty[] = {
                    {"47003", "261214071502", "12", "Wyjazd do klienta", "52.229676", "21.012229"},
                    {"47003", "261214113040", "0", "Sprawy prywatne", "52.406374", "16.925168"},
                    {"47003", "261215062211", "7", "Wyjazd do klienta", "51.107885", "17.038538"},
            };
            for (const auto &a : raporty)
                r.body += QByteArray("<AKTK>\r\n\t<XID>") + a.xid + "</XID>\r\n\t<DATA>" + a.data
                          + "</DATA>\r\n\t<IDOBS>" + a.obszar + "</IDOBS>\r\n\t<AKTYW>" + a.tekst
                          + "</AKTYW>\r\n\t<LATNS>" + a.lat + "</LATNS>\r\n\t<LONEW>" + a.lon
                          + "</LONEW>\r\n</AKTK>\r\n";
            return r;
        };
        w->Zakladki->setTabVisible(2, true);
        w->Zakladki->setCurrentIndex(2);
        w->Button1Click();
        return w;
    });
}

} // namespace velmo
