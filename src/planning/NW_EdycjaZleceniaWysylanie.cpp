/*
 * Sends an order to a vehicle's terminal in two halves joined by the map page. The button handler
 * checks the order, raises the editor's WysylanieOczekuje flag and scripts the map to calculate a
 * route; the upload runs later, when the page hands that route to PrzyjmijTrase. That method
 * stores the route, then uploads the stages document, the navigation file, the pictures and the
 * alarms, and marks the order as sent. The outside world is reached through a set of replaceable
 * functions, which the editor fills with real ones where the caller gave none.
 */
#include "planning/NW_EdycjaZleceniaWysylanie.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "platform/UiServices.h"
#include "server/NWPomocniczeSrv.h"
#include "server/XMLDataBin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmo::zlecenia {

// For SN 12, name "z_15.xml" and kind 11 the base "z_15" becomes "z-15" and the result is
// "12_z-15_0000000B_00_", the moment, then ".xml". Underscores separate the parts, which is why
// those in the base are replaced; the last four characters are copied unchanged.
QString NazwaPlikuTerminala(std::int32_t sn, const QString &nazwa, std::uint32_t rodzaj,
                            TDateTime chwila)
{
    const qsizetype dlugoscRozszerzenia = std::min<qsizetype>(4, nazwa.size());
    QString baza = nazwa.left(nazwa.size() - dlugoscRozszerzenia);
    baza.replace(u'_', u'-');
    return QString::number(sn) + u'_' + baza.left(64) + u'_'
           + QStringLiteral("%1").arg(rodzaj, 8, 16, QLatin1Char('0')).toUpper()
           + QStringLiteral("_00_") + QString::fromLatin1(Robocze::DataCzasTekstXML(chwila))
           + nazwa.right(dlugoscRozszerzenia);
}

qint64 LimitRozmiaruPliku(const QString &nazwa)
{
    // Only the last three characters are compared and no dot is asked for, so the limit follows
    // the name passed in, not the content.
    return nazwa.right(3).toUpper() == u"APK" ? kMaksRozmiarApk : kMaksRozmiarPliku;
}

} // namespace velmo::zlecenia

using namespace velmo::zlecenia;

namespace {

const QString kPodpisEdytoraWysylania = QStringLiteral("Edytor zleceń");
const QString kPodpisZleceniaWysylania = QStringLiteral("Zlecenia");
const QString kPodpisUwagaWysylania = QStringLiteral("Uwaga");

} // namespace

// The editor is held by reference and its order is read afresh on each call, so the editor must
// outlive this object; it does, as it owns it.
TWysylanieZlecenia::TWysylanieZlecenia(TNW_EdycjaZleceniaLogika &edytor, Uslugi uslugi)
    : m_edytor(edytor)
    , m_uslugi(std::move(uslugi))
{}

// Without a message service the text is dropped and the caller carries on as if it had been shown.
void TWysylanieZlecenia::Pokaz(const QString &tekst, const QString &podpis) const
{
    if (m_uslugi.komunikat)
        m_uslugi.komunikat(tekst, podpis);
}

TDateTime TWysylanieZlecenia::Teraz() const
{
    return m_uslugi.teraz ? m_uslugi.teraz() : velmo::now();
}

// Within a stage the address is tested first, then the title, then the arrival, where 0 means not
// given. Numbers in the message start at 1, so index 0 is shown as "Etap 1".
bool TWysylanieZlecenia::SprawdzEtapy()
{
    const TNW_Commision &z = m_edytor.Zlecenie;
    for (int i = 0; i < z.StageCount(); ++i) {
        const TNW_CommisionStage &s = *z.Stage(i);
        const QString etap = QStringLiteral("Etap ") + QString::number(i + 1);
        QString brak;
        if (s.Address.isEmpty())
            brak = QStringLiteral(": Nie podano adresu");
        else if (s.Title.isEmpty())
            brak = QStringLiteral(": Nie podano tematu");
        else if (s.Arrival == 0)
            brak = QStringLiteral(": Nie podano czasu przybycia");
        if (!brak.isEmpty()) {
            Pokaz(etap + brak, kPodpisUwagaWysylania);
            return false;
        }
    }
    return true;
}

std::int32_t TWysylanieZlecenia::NawigacjaPojazdu(std::int32_t pojazd)
{
    // The caller compares the answer only with 2, so -2 from a missing service or a failed request
    // leads to PTV.
    return m_uslugi.nawigacja ? m_uslugi.nawigacja(pojazd) : -2;
}

// A failed check shows its message and returns false before the navigation type, the stage ids or
// the waiting flag are set. True means only that the route was asked for: nothing has been
// uploaded yet.
bool TWysylanieZlecenia::SendBtnClick()
{
    TNW_Commision &z = m_edytor.Zlecenie;
    if (z.StageCount() == 0) {
        Pokaz(QStringLiteral("Brak etapów w zleeniu."), kPodpisEdytoraWysylania);
        return false;
    }
    if (z.SentToRQ) {
        Pokaz(QStringLiteral("Zlecenie ") + z.CommisionNo + QStringLiteral(" już jest wysłane."),
              kPodpisZleceniaWysylania);
        return false;
    }
    // The result is -1 for a good order of arrivals, otherwise the zero-based index of the
    // offending stage, hence the + 1 in the message.
    const int zly = z.CheckArrivalOrder(Teraz());
    if (zly != -1) {
        Pokaz(QStringLiteral("Błędna data etapu nr ") + QString::number(zly + 1),
              kPodpisEdytoraWysylania);
        return false;
    }
    if (z.VehicleId < 1) {
        Pokaz(QStringLiteral("Nie wybrano pojazdu!"), kPodpisZleceniaWysylania);
        return false;
    }
    if (!SprawdzEtapy())
        return false;
    // the vehicle's terminal decides the navigation; a failed question counts as PTV
    const bool sygic = NawigacjaPojazdu(z.VehicleId) == 2;
    // Only the opposite type is refused: with answer 2 a "ptv" template stops here. A type that is
    // neither of the two passes and is replaced by the vehicle's own below.
    if (z.GetNavigationType() == (sygic ? u"ptv" : u"sygic")) {
        Pokaz(QStringLiteral("Wybrany szablon jest niezgodny z nawigacją pojazdu. Wybierz inny "
                             "pojazd lub zmień szablon."),
              QString());
        return false;
    }
    z.SetNavigationType(sygic ? QStringLiteral("sygic") : QStringLiteral("ptv"));

    z.FillStageIds();
    // Raised before the page is asked, because PrzyjmijTrase uploads nothing when it finds the
    // flag down.
    m_edytor.WysylanieOczekuje = true;
    const auto skrypt = [this](const QString &t) {
        if (m_uslugi.skrypt)
            m_uslugi.skrypt(t);
    };
    // The old points are cleared first and the calculation is asked for last, so the route is made
    // from this order's points alone.
    skrypt(QStringLiteral("g_markers.clearWaypoints()"));
    for (int i = 0; i < z.StageCount(); ++i) {
        const TNW_CommisionStage &s = *z.Stage(i);
        // A stage's waypoints go before the stage itself, since they lie on the way to it. Y is
        // passed where the stage passes its latitude. asprintf writes a decimal point in any
        // locale; a decimal comma would split one argument into two.
        for (const auto &w : s.Waypoints)
            skrypt(QString::asprintf("g_markers.addWaypoint(%.6f, %.6f)", double(w.Y),
                                     double(w.X)));
        skrypt(QString::asprintf("g_markers.addWaypoint(%.6f, %.6f)", double(s.Lat),
                                 double(s.Lon)));
    }
    skrypt(QStringLiteral("g_markers.calculateRoute(true)"));
    return true;
}

// Runs for a route delivered during editing as well as for one asked for by sending; the waiting
// flag tells them apart after the route has been stored.
void TWysylanieZlecenia::PrzyjmijTrase(const QString &sciezka, const QString &reszta,
                                       const QString &cel, std::int32_t czas, std::int32_t dystans,
                                       const QString &tytul)
{
    (void)reszta, (void)cel, (void)tytul;
    TNW_Commision &z = m_edytor.Zlecenie;
    if (z.StageCount() < 2) {
        Pokaz(QStringLiteral("Za mało etapów aby utworzyć trasę"), kPodpisEdytoraWysylania);
        z.Route = false;
        return;
    }
    // SetRoute takes the distance before the time, the reverse of this method's own parameters.
    // Both are plain integers, so a swap would compile unnoticed.
    const TWynikZlecenia trasa = z.SetRoute(sciezka, dystans, czas, false, m_edytor.Magazyn());
    // a route that did not read or could not be stored must not be claimed by the order: the
    // order is then sent with the stages' own destinations and no navigation file
    z.Route = trasa.ok;
    if (!trasa.ok)
        Pokaz(trasa.blad, kPodpisZleceniaWysylania);
    // With no sending waiting, the work ends with the route kept in the order.
    if (!m_edytor.WysylanieOczekuje)
        return;

    const std::int32_t sn = m_uslugi.snPojazdu ? m_uslugi.snPojazdu(z.VehicleId) : 0;
    QString blad;
    const std::optional<QString> etapy = z.BuildStagesXML(&blad);
    if (!etapy) {
        TraceBledow(QStringLiteral("Zlecenie %1: dokument etapów niezbudowany: %2")
                            .arg(z.CommisionNo, blad));
        Pokaz(QStringLiteral("Nie można utworzyć dokumentu etapów zlecenia: ") + blad,
              kPodpisUwagaWysylania);
        return;
    }
    // The result of mkpath is not looked at: a folder that could not be made shows up as a failed
    // write just below.
    QDir().mkpath(m_edytor.FolderTemp);
    const QString plikEtapow
            = m_edytor.FolderTemp + QStringLiteral("/z") + z.OrderId + QStringLiteral(".xml");
    QString bladZapisu;
    if (!Robocze::ZapiszPlikCaly(plikEtapow, etapy->toUtf8(), &bladZapisu)) {
        TraceBledow(QStringLiteral("Zlecenie %1: nie zapisano %2: %3")
                            .arg(z.CommisionNo, plikEtapow, bladZapisu));
        Pokaz(QStringLiteral("Nie można zapisać pliku ") + plikEtapow, kPodpisUwagaWysylania);
        return;
    }
    // The stages document is the one file sending cannot do without, so here any outcome but
    // Wyslany ends it. For the navigation file and the pictures only Nieczytelny does.
    if (WyslijPlikDoTerminala(sn, plikEtapow, std::nullopt, kRodzajEtapy) != Wynik::Wyslany)
        return;

    if (z.Route) {
        QString bladNawigacji;
        const std::optional<QString> nawigacja
                = z.SaveNavigationFile(m_edytor.FolderTemp, &bladNawigacji);
        if (!nawigacja) {
            // sending goes on without it, as with a navigation file the server refused
            TraceBledow(QStringLiteral("Zlecenie %1: plik nawigacji niezapisany: %2")
                                .arg(z.CommisionNo, bladNawigacji));
            Pokaz(QStringLiteral("Nie można utworzyć pliku nawigacji: ") + bladNawigacji,
                  kPodpisUwagaWysylania);
        } else if (WyslijPlikDoTerminala(sn, *nawigacja, std::nullopt, kRodzajNawigacja)
                   == Wynik::Nieczytelny) {
            return;
        }
    }
    if (!WyslijZalaczniki(sn))
        return;
    // the order goes out without the alarms that did not reach the server, and the user is told
    if (const int alarmy = m_uslugi.wyslijAlarmy ? m_uslugi.wyslijAlarmy() : 200; alarmy != 200) {
        TraceBledow(QStringLiteral("Zlecenie %1: alarmy niewysłane (%2)")
                            .arg(z.CommisionNo)
                            .arg(alarmy));
        Pokaz(QStringLiteral("Nie wysłano alarmów zlecenia: ") + QString::number(alarmy),
              kPodpisUwagaWysylania);
    }

    Pokaz(QStringLiteral("Zlecenie wysłane."), kPodpisZleceniaWysylania);
    // Set before the order is stored, so that the stored order carries the mark; SendBtnClick
    // refuses an order that has it.
    z.SentToRQ = true;
    m_edytor.ZapiszZlecenie();
    // The index points into two parallel lists, so the same position is removed from both, each
    // within its own bounds. It is reset to -1 afterwards, because it would otherwise point at the
    // entry that moved up into the gap.
    const int indeks = m_edytor.IndeksNiewyslanego;
    if (indeks != -1) {
        if (indeks < m_edytor.Niewyslane.Count())
            m_edytor.Niewyslane.Delete(indeks);
        if (indeks < m_edytor.PozycjeNiewyslanych.size())
            m_edytor.PozycjeNiewyslanych.removeAt(indeks);
        if (m_edytor.widok.niewyslane)
            m_edytor.widok.niewyslane(m_edytor.PozycjeNiewyslanych);
        m_edytor.IndeksNiewyslanego = -1;
        m_edytor.ZapiszNiewyslane();
    }
    m_edytor.WysylanieOczekuje = false;
}

// The size limit and the terminal name both come from `nazwa` when it is given, while the path
// serves only for reading and for messages. Outcomes are shown here, so callers decide only
// whether to go on.
TWysylanieZlecenia::Wynik
TWysylanieZlecenia::WyslijPlikDoTerminala(std::int32_t sn, const QString &sciezka,
                                          const std::optional<QString> &nazwa, std::uint32_t rodzaj)
{
    const QFileInfo info(sciezka);
    const QString nazwaPliku = nazwa ? *nazwa : info.fileName();
    // the size is known before reading: a file over its limit is never read whole
    if (info.isFile() && info.size() > LimitRozmiaruPliku(nazwaPliku)) {
        Pokaz(QStringLiteral("Za duży plik: ") + sciezka, kPodpisUwagaWysylania);
        return Wynik::Odrzucony;
    }
    // A missing file has skipped the size check above, fails to open and is reported as
    // Nieczytelny rather than Odrzucony.
    QFile f(sciezka);
    QByteArray dane;
    bool przeczytany = f.open(QIODevice::ReadOnly);
    if (przeczytany) {
        // One byte over the limit is enough to tell a file that is too big: with a limit of 524288
        // at most 524289 bytes are read, and getting all of them means refusal.
        dane = f.read(LimitRozmiaruPliku(nazwaPliku) + 1);
        przeczytany = f.error() == QFileDevice::NoError;
    }
    if (!przeczytany) {
        TraceBledow(
                QStringLiteral("Nie można odczytać pliku %1: %2").arg(sciezka, f.errorString()));
        Pokaz(QStringLiteral("Nie można odczytać pliku: ") + sciezka, kPodpisUwagaWysylania);
        return Wynik::Nieczytelny;
    }
    // a file that grew since it was measured
    if (dane.size() > LimitRozmiaruPliku(nazwaPliku)) {
        Pokaz(QStringLiteral("Za duży plik: ") + sciezka, kPodpisUwagaWysylania);
        return Wynik::Odrzucony;
    }
    const QByteArray nazwaTerminala
            = velmo::toCp1250(NazwaPlikuTerminala(sn, nazwaPliku, rodzaj, Teraz()));
    // 0 means the file was taken; a missing service gives -1 and so counts as a failure.
    const int r = m_uslugi.wyslijPlik ? m_uslugi.wyslijPlik(dane, kFolderTerminala, nazwaTerminala)
                                      : -1;
    if (r != 0) {
        TraceBledow(QStringLiteral("Plik %1 nie wysłany do terminala (%2)").arg(sciezka).arg(r));
        Pokaz(QStringLiteral("Problem z wysłaniem zlecenia: ") + QString::number(r),
              kPodpisUwagaWysylania);
        return Wynik::Niewyslany;
    }
    return Wynik::Wyslany;
}

// A picture that is skipped, too big or not taken by the server does not stop the rest. The name
// on the server comes from the stage's ServerFileName, not from the local path.
bool TWysylanieZlecenia::WyslijZalaczniki(std::int32_t sn)
{
    const TNW_Commision &z = m_edytor.Zlecenie;
    for (int i = 0; i < z.StageCount(); ++i) {
        const TNW_CommisionStage &s = *z.Stage(i);
        for (const QString &plik : s.Files) {
            const QFileInfo info(plik);
            // The link test is needed besides isFile(), which follows a link and accepts one that
            // leads to a regular file. The suffix is compared without case: "a.JPG" passes,
            // "a.jpeg" does not.
            if (info.isSymLink() || !info.isFile()
                || info.suffix().compare(u"jpg", Qt::CaseInsensitive) != 0) {
                TraceBledow(QStringLiteral("Zlecenie %1: załącznik %2 pominięty")
                                    .arg(z.CommisionNo, plik));
                Pokaz(QStringLiteral("Załącznik nie jest plikiem jpg, pominięty: ") + plik,
                      kPodpisUwagaWysylania);
                continue;
            }
            if (WyslijPlikDoTerminala(sn, plik, s.ServerFileName(plik), kRodzajZalacznik)
                == Wynik::Nieczytelny)
                return false;
        }
    }
    return true;
}

// --- the editor's part of sending ---

void TNW_EdycjaZleceniaLogika::UstawUslugiWysylania(TWysylanieZlecenia::Uslugi u)
{
    // Only empty members are filled in, so a caller can replace one service and keep the real ones
    // for the others; wyslijAlarmy is passed on as given.
    if (!u.nawigacja)
        u.nawigacja = [](std::int32_t pojazd) {
            return NWPomocniczeSrv::RodzajNawigacji(pojazd);
        };
    if (!u.snPojazdu)
        u.snPojazdu = [](std::int32_t pojazd) {
            // Without the cache object the number is 0.
            return OCacheDanychB ? OCacheDanychB->SNPojazdu(pojazd) : 0;
        };
    if (!u.wyslijPlik)
        u.wyslijPlik = [](QByteArrayView dane, const QByteArray &folder, const QByteArray &plik) {
            TOXMLDataBin bin;
            return bin.WyslijPlik(dane, folder, plik);
        };
    // Capturing the editor is sound because the function lives in the sender, which the editor
    // owns.
    if (!u.skrypt)
        u.skrypt = [this](const QString &t) {
            Mapy().Uruchom(TNW_EdycjaZleceniaMapy::kMapaZlecenia, t);
        };
    if (!u.komunikat)
        u.komunikat = [](const QString &tekst, const QString &podpis) {
            velmo::ui().showMessage(tekst, podpis);
        };
    if (!u.teraz)
        u.teraz = [this] {
            return teraz();
        };
    // Replaces and destroys an earlier sender, so a reference obtained from wysylanie() must not
    // be kept across this call.
    m_wysylanie = std::make_unique<TWysylanieZlecenia>(*this, std::move(u));
}

// Creates the sender with the default services on first use; services set earlier are kept.
TWysylanieZlecenia &TNW_EdycjaZleceniaLogika::wysylanie()
{
    if (!m_wysylanie)
        UstawUslugiWysylania({});
    return *m_wysylanie;
}
