// The road-card options as an office that has set them up would see them: a second pair that opens
// and closes a card, the definitions of a working fleet in the list with a few of them checked.
#include "reporting/ui/roadcards/OpcjeKartShots.h"

#include "platform/ui/Shots.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe_Opcje.h"

#include <QTabWidget>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace opcje_kart_shots {

QWidget *okno(int strona)
{
    auto *o = new RoadCardOptions;
    o->UstawWpisyRQ({QStringLiteral("Awaria"), QStringLiteral("Dokumenty"), QStringLiteral("Korek"),
                     QStringLiteral("Postój u klienta"), QStringLiteral("Przerwa"),
                     QStringLiteral("Rozładunek"), QStringLiteral("Stan karty"),
                     QStringLiteral("Status pojazdu"), QStringLiteral("Tankowanie"),
                     QStringLiteral("Wiadomość kierowcy"), QStringLiteral("Załadunek"),
                     QStringLiteral("Zmiana kierowcy")});
    o->WczytajOpcje();
    o->Formularz.teksty.insert(QStringLiteral("eJazdaP_I2"), QStringLiteral("Karta drogowa"));
    o->Formularz.teksty.insert(QStringLiteral("eJazdaP_T2"), QStringLiteral("Otwarcie"));
    o->Formularz.teksty.insert(QStringLiteral("eJazdaK_I2"), QStringLiteral("Karta drogowa"));
    o->Formularz.teksty.insert(QStringLiteral("eJazdaK_T2"), QStringLiteral("Zamknięcie"));
    o->Formularz.teksty.insert(QStringLiteral("eZal_I2"), QStringLiteral("Załadunek"));
    o->Formularz.teksty.insert(QStringLiteral("eZal_T2"), QStringLiteral("Zakończony"));
    o->Formularz.teksty.insert(QStringLiteral("eRoz_I2"), QStringLiteral("Rozładunek"));
    o->Formularz.teksty.insert(QStringLiteral("eRoz_T2"), QStringLiteral("Zakończony"));
    o->Formularz.przelaczniki.insert(QString::fromLatin1(RoadCardOptions::kKoniecDoby), true);
    for (const char *n : {"Awaria", "Stan karty", "Status pojazdu", "Tankowanie"})
        o->ZaznaczoneRQ[std::size_t(o->WpisyRQ.indexOf(QString::fromUtf8(n)))] = true;
    auto *d = new TOEV_KartyDrogowe_Opcje(*o);
    QObject::connect(d, &QObject::destroyed, [o] { delete o; });
    d->Strony()->setCurrentIndex(strona);
    return d;
}

} // namespace opcje_kart_shots

void registerRoadCardOptionsShots()
{
    registerShot(QStringLiteral("TOEV_KartyDrogowe_Opcje"),
                 [] { return opcje_kart_shots::okno(0); });
    registerShot(QStringLiteral("TOEV_KartyDrogowe_Opcje_RQ"),
                 [] { return opcje_kart_shots::okno(1); });
}

} // namespace velmo
