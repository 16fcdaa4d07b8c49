// The vehicle list of the server access: the full and the quick list, the saved copy DozwPoj.bin
// and the reading of the records.
#include "server/ListaPojazdow.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

// --- records
// ---------------------------------------------------------------------------------------

void TNazwyWejscUrz::Domyslne()
{
    QString word = OPomoceVL ? OPomoceVL->TekstWejscie : QString();
    if (word.isEmpty())
        word = QStringLiteral("Wejście");
    const QByteArray w = velmo::toCp1250(word);
    for (int i = kPierwsze; i <= kOstatnie; ++i)
        Nazwy[static_cast<std::size_t>(i - kPierwsze)]
                = QByteArray(w + ' ' + QByteArray::number(i)).left(kDlugosc);
}

QByteArray TNazwyWejscUrz::Nazwa(int input) const
{
    if (input < kPierwsze || input > kOstatnie)
        return {};
    return Nazwy[static_cast<std::size_t>(input - kPierwsze)];
}

namespace ListaPojazdow {

namespace {

QByteArray text(const QList<QByteArray> &block, QByteArrayView tag, int capacity)
{
    QByteArray v;
    ObslXML::WartoscZListy(block, tag, v);
    return v.left(capacity);
}

std::int32_t number(const QList<QByteArray> &block, QByteArrayView tag, std::int32_t def)
{
    QByteArray v;
    ObslXML::WartoscZListy(block, tag, v);
    return velmo::strToIntDef(QByteArrayView(v), def);
}

// The fields of a ";"-separated value: the first n - 1 fields and the rest as the last one.
QList<QByteArray> fields(QByteArrayView value, int n)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    while (out.size() < n - 1) {
        const qsizetype semi = value.indexOf(';', from);
        if (semi < 0)
            break;
        out.append(value.sliced(from, semi - from).toByteArray());
        from = semi + 1;
    }
    out.append(value.sliced(from).toByteArray());
    return out;
}

} // namespace

std::optional<TWpisKTCH> CzytajKTCH(QByteArrayView value, std::int32_t vehicleId)
{
    const QList<QByteArray> f = fields(value, 4);
    if (f.size() < 3)
        return std::nullopt;
    const auto driver = velmo::parseInt32(QByteArrayView(f[0]));
    const auto nr = velmo::parseInt32(QByteArrayView(f[1]));
    if (!driver || *driver == 0 || !nr || *nr == -1)
        return std::nullopt;
    const TDateTime when = Robocze::TekstXMLNaDataCzas(f[2]);
    if (when <= 0)
        return std::nullopt;
    TWpisKTCH e;
    e.IdPojazdu = vehicleId;
    e.IdKierowcy = *driver;
    e.Numer = *nr;
    e.Data = when;
    e.Nazwa = f.size() > 3 ? velmo::fromCp1250(f[3]) : QString();
    return e;
}

TRekPojazdSerwera CzytajPojazd(const QList<QByteArray> &block, std::vector<TWpisKTCH> &ktch)
{
    TRekPojazdSerwera p;
    p.Konfiguracja.Domyslne();
    p.Nazwa = text(block, "NAZWA", 40);
    p.SN = number(block, "SN", -1);
    p.ID = number(block, "ID", -1);
    p.Kod = Robocze::DopelnijLewo(text(block, "KOD", 4), 4, '0');
    p.Marka = text(block, "MARKA", 40);
    p.Model = text(block, "MODEL", 40);
    p.Typ = text(block, "TYP", 40);
    p.TypSilnika = number(block, "TYPSILNIKA", 0);
    p.Kolor = text(block, "KOLOR", 40);
    p.Rejestracja = text(block, "REJESTRACJA", 40);
    for (int i = 0; i < 4; ++i)
        p.Kategorie[static_cast<std::size_t>(i)]
                = text(block, QByteArray("KAT" + QByteArray::number(i + 1)), 40);
    p.KST6 = number(block, "KST6", 0);
    p.KST11 = number(block, "KST11", 0);
    p.KSY2 = number(block, "KSY2", 0);
    p.KSY10 = number(block, "KSY10", 0);
    p.KSY11 = number(block, "KSY11", 0);
    p.KSY12 = number(block, "KSY12", 0);
    p.KSY21 = number(block, "KSY21", 0);
    p.TTR = number(block, "TTR", 0);
    p.TP1 = number(block, "TP1", 11);
    p.OBRSZ = number(block, "OBRSZ", 0);
    for (int i = TNazwyWejscUrz::kPierwsze; i <= TNazwyWejscUrz::kOstatnie; ++i) {
        // a missing tag keeps the default name; a present one replaces it, even when empty
        const QByteArray tag = "AL" + QByteArray::number(i);
        if (ObslXML::IndeksLiniiZnacznika(block, tag, 0) >= 0)
            p.Konfiguracja.Nazwy[static_cast<std::size_t>(i - TNazwyWejscUrz::kPierwsze)]
                    = text(block, tag, TNazwyWejscUrz::kDlugosc);
    }
    p.RQ1M = number(block, "RQ1M", 0);
    p.K3EX = number(block, "K3EX", 0);
    p.IKHI = number(block, "IKHI", 0);
    p.IKLO = number(block, "IKLO", 0);
    p.KSY26 = number(block, "KSY26", 0);
    p.KSY27 = number(block, "KSY27", 0);
    p.KSY30 = number(block, "KSY30", 0);
    p.KSY31 = number(block, "KSY31", 0);
    p.KSY32 = number(block, "KSY32", 0);
    p.KSY33 = number(block, "KSY33", 0);
    p.KSY34 = number(block, "KSY34", 0);
    p.KSY38 = number(block, "KSY38", 0);
    p.KSY7 = number(block, "KSY7", 0);
    p.KKM = number(block, "KKM", 0);
    p.BIT1 = number(block, "BIT1", 0);
    for (const QByteArray &line : block) {
        QByteArray tag, value;
        if (ObslXML::RozbierzLinie(line, tag, value) && tag == "KTCH")
            if (auto e = CzytajKTCH(value, p.ID))
                ktch.push_back(std::move(*e));
    }
    return p;
}

std::optional<TRekGrupaKart> CzytajGrupe(const QList<QByteArray> &block)
{
    TRekGrupaKart g;
    g.KEID = number(block, "KEID", 0);
    g.KMID = number(block, "KMID", 0);
    g.KEN = text(block, "KEN", 40);
    g.KEW = number(block, "KEW", 0);
    QList<QByteArray> sub;
    int closing = 0;
    for (int start = 0; ObslXML::NastepnyBlok(block, "ALI", sub, start, closing);
         start = closing + 1) {
        TRekRegulaKart r;
        r.KEID = g.KEID;
        r.SK = text(sub, "SK", 20);
        r.KT = number(sub, "KT", 16777215);
        r.KN = number(sub, "KN", 0);
        r.AB = number(sub, "AB", 0);
        g.Reguly.push_back(std::move(r));
    }
    for (int start = 0; ObslXML::NastepnyBlok(block, "AKC", sub, start, closing);
         start = closing + 1) {
        TRekEtykietaKart e;
        e.ID = number(sub, "ID", 0);
        e.TP = static_cast<std::uint8_t>(number(sub, "TP", 0));
        e.OP = text(sub, "OP", 32);
        e.XM = text(sub, "XM", 16);
        // after the labels of an equal ID: the answer's order among equals stays
        const auto at = std::upper_bound(
                g.Etykiety.begin(), g.Etykiety.end(), e.ID,
                [](std::int32_t id, const TRekEtykietaKart &x) { return id < x.ID; });
        g.Etykiety.insert(at, std::move(e));
    }
    if (g.KEID == 0 || g.KMID == 0 || g.KEW == 0)
        return std::nullopt;
    return g;
}

std::optional<TRekMonitXML> CzytajKomunikat(QByteArrayView value)
{
    const QList<QByteArray> f = fields(value, 6);
    if (f.size() < 6)
        return std::nullopt;
    TRekMonitXML m;
    m.Pogrubiony = f[0].endsWith('1');
    m.Jednorazowy = f[1].endsWith('1');
    m.KolorTekstu = velmo::strToIntDef(QByteArrayView(f[2]), 0);
    m.RozmiarCzcionki = velmo::strToIntDef(QByteArrayView(f[3]), 8);
    m.OkresMinut = velmo::strToIntDef(QByteArrayView(f[4]), 0);
    m.Tekst = velmo::fromCp1250(ObslXML::DekodujKonceLinii(f[5]));
    return m;
}

} // namespace ListaPojazdow

// --- TODostepXML: the list
// -------------------------------------------------------------------------

namespace {

// The account values of a list answer, read one after the other from `index` on: a tag standing
// above the present position is not found and stores its default.
template<class Store>
void readAccountValue(const QList<QByteArray> &lines, QByteArrayView tag, int &index, Store store)
{
    QByteArray value;
    if (!ObslXML::WartoscZListyOd(lines, tag, index, value))
        value.clear();
    store(value);
}

std::int32_t intOr0(const QByteArray &v)
{
    return velmo::strToIntDef(QByteArrayView(v), 0);
}

// Every MNT line from `index` on, each search starting on the line after the previous one; the
// index is left where the last search started.
void readMessages(const QList<QByteArray> &lines, int &index, std::vector<TRekMonitXML> &out)
{
    QByteArray value;
    int at = index;
    while (ObslXML::WartoscZListyOd(lines, "MNT", at, value)) {
        if (auto m = ListaPojazdow::CzytajKomunikat(value))
            out.push_back(std::move(*m));
        index = ++at;
    }
}

// Who the saved copy was written for: a copy saved under another login of the same template
// must not hand that login's account values and vehicles to this one.
QByteArray loginHash(const QByteArray &credentials)
{
    QByteArray login, password;
    ObslXML::RozbierzLoginHaslo(credentials, login, password);
    return QCryptographicHash::hash(QByteArray("velmo DozwPoj " + login),
                                    QCryptographicHash::Sha256)
            .toHex();
}

QString ownerPath(const QString &copy)
{
    return copy.left(copy.size() - 4) + QStringLiteral(".lgn");
}

constexpr qint64 kWaznoscKopiiMinut = 240;

} // namespace

QString TODostepXML::SciezkaZapisanejListy()
{
    if (!oglowny || oglowny->KatalogBaz.isEmpty())
        return {};
    return oglowny->KatalogBaz + QStringLiteral("DozwPoj.bin");
}

QList<std::int32_t> TODostepXML::NumeryPojazdow() const
{
    std::lock_guard lock(m_numeryMutex);
    return m_numeryPojazdow;
}

void TODostepXML::odbudujNumeryPojazdow()
{
    QList<std::int32_t> sns;
    sns.reserve(static_cast<qsizetype>(OpisyPojazdow.size()));
    for (const TRekPojazdSerwera &p : OpisyPojazdow)
        sns.append(p.SN);
    std::lock_guard lock(m_numeryMutex);
    m_numeryPojazdow = std::move(sns);
}

void TODostepXML::CzytajListePojazdow(const QByteArray &answer)
{
    NazwyKTCH.clear();
    OpisyPojazdow.clear();
    GrupyKart.clear();
    Komunikaty.clear();
    const QList<QByteArray> lines = velmo::splitLines(answer);
    int position = 0, first = 0, closing = 0;
    for (int start = 0; velmo::nextBlockRange(lines, "POJAZD", start, first, closing);
         start = closing) {
        TRekPojazdSerwera p
                = ListaPojazdow::CzytajPojazd(lines.mid(first, closing - first + 1), NazwyKTCH);
        if (p.ID != -1 && p.SN != -1)
            OpisyPojazdow.push_back(std::move(p));
        position = closing;
    }
    for (int start = position; velmo::nextBlockRange(lines, "KTM", start, first, closing);
         start = closing) {
        if (auto g = ListaPojazdow::CzytajGrupe(lines.mid(first, closing - first + 1)))
            GrupyKart.push_back(std::move(*g));
        position = closing;
    }
    readMessages(lines, position, Komunikaty);
    readAccountValue(lines, "KLU", position,
                     [](const QByteArray &v) { glowny::NumerKlienta = intOr0(v); });
    readAccountValue(lines, "UPD", position,
                     [](const QByteArray &v) { glowny::WersjaNowa = velmo::fromCp1250(v); });
    readAccountValue(lines, "UP3", position,
                     [](const QByteArray &v) { glowny::WersjaNowa3 = velmo::fromCp1250(v); });
    readAccountValue(lines, "GPK", position, [](const QByteArray &v) {
        glowny::WersjaPakietuAdresow = velmo::fromCp1250(v);
    });
    readAccountValue(lines, "GRE", position,
                     [](const QByteArray &v) { glowny::GrupaKomponentow = intOr0(v); });
    readAccountValue(lines, "NSR", position,
                     [](const QByteArray &v) { glowny::NumerLoginu = intOr0(v); });
    readAccountValue(lines, "ZEZ", position,
                     [](const QByteArray &v) { glowny::ZezwoleniaListy = intOr0(v); });
    readAccountValue(lines, "RDRD", position, [](const QByteArray &v) {
        glowny::FlagaRDRD = velmo::parseInt32(QByteArrayView(v)) == 1;
    });
}

int TODostepXML::porownajZListaSzybka(const QByteArray &answer)
{
    try {
        for (TRekPojazdSerwera &p : OpisyPojazdow)
            p.Widziany = 0;
        const QList<QByteArray> lines = velmo::splitLines(answer);
        for (const QByteArray &line : lines) {
            QByteArray tag, value;
            if (!ObslXML::RozbierzLinie(line, tag, value) || tag != "PJ")
                continue;
            const qsizetype semi = value.indexOf(';');
            if (semi < 0)
                continue;
            const auto sn = velmo::parseInt32(QByteArrayView(value).first(semi));
            const auto id = velmo::parseInt32(QByteArrayView(value).sliced(semi + 1));
            if (!sn || !id || *sn == 0 || *id == 0)
                continue;
            const auto it = std::find_if(OpisyPojazdow.begin(), OpisyPojazdow.end(),
                                         [&](const TRekPojazdSerwera &p) { return p.SN == *sn; });
            if (it == OpisyPojazdow.end() || it->ID != *id)
                return StatusXML::ListaInna;
            it->Widziany = 1;
        }
        for (const TRekPojazdSerwera &p : OpisyPojazdow)
            if (!p.Widziany)
                return StatusXML::ListaInna;
        Komunikaty.clear();
        int position = 0;
        readMessages(lines, position, Komunikaty);
        readAccountValue(lines, "UP3", position,
                         [](const QByteArray &v) { glowny::WersjaNowa3 = velmo::fromCp1250(v); });
        readAccountValue(lines, "ZEZ", position,
                         [](const QByteArray &v) { glowny::ZezwoleniaListy = intOr0(v); });
        return StatusXML::OK;
    } catch (...) {
        return StatusXML::ListaInna;
    }
}

int TODostepXML::wyslijListe(QByteArrayView command, QByteArray &answer)
{
    // on HTTP, without the synchronisation family's re-login: the callers log in themselves
    const TSposobWyslania how{TPolaczenie::HTTP, false, StatusXML::SerwerNiedostepny,
                              StatusXML::WyjatekLogowania};
    return WyslijRozkaz(NowyRozkaz(command), &answer, how);
}

int TODostepXML::SprawdzListePojazdow()
{
    QByteArray answer;
    const int s = wyslijListe("PobierzFastDostepnePojazdy", answer);
    if (s != StatusXML::OK)
        return s;
    return porownajZListaSzybka(answer);
}

bool TODostepXML::zapiszKopieListy(const QByteArray &answer)
{
    const QString path = SciezkaZapisanejListy();
    if (path.isEmpty())
        return false;
    // the owner mark goes first and comes back last, so that no moment leaves a copy of one login
    // marked as another's
    const QString owner = ownerPath(path);
    if (QFile::exists(owner) && !QFile::remove(owner))
        return false;
    QSaveFile f(path);
    const QByteArray packed = Robocze::KompresujStrumien(answer);
    if (!f.open(QIODevice::WriteOnly) || f.write(packed) != packed.size() || !velmo::zatwierdzPlik(f))
        return false;
    QSaveFile o(owner);
    const QByteArray hash = loginHash(KodDostepu());
    return o.open(QIODevice::WriteOnly) && o.write(hash) == hash.size() && velmo::zatwierdzPlik(o);
}

int TODostepXML::PobierzPelnaListe()
{
    QByteArray answer;
    const int s = wyslijListe("PobierzDostepnePojazdy", answer);
    if (s != StatusXML::OK)
        return s;
    if (!zapiszKopieListy(answer) && !SciezkaZapisanejListy().isEmpty())
        TraceBledow(QStringLiteral("Nie można zapisać kopii listy pojazdów %1")
                            .arg(SciezkaZapisanejListy()));
    CzytajListePojazdow(answer);
    return StatusXML::OK;
}

int TODostepXML::WczytajZapisanaListe()
{
    if (PobieranieTrwa.load())
        return StatusXML::NieRozpoczete;
    const QString path = SciezkaZapisanejListy();
    if (path.isEmpty() || !QFile::exists(path))
        return StatusXML::SesjaNieznana;
    const QDateTime stamp = QFileInfo(path).lastModified();
    const qint64 minutes = std::abs(stamp.secsTo(QDateTime::currentDateTime())) / 60;
    if (minutes > kWaznoscKopiiMinut) {
        QFile::remove(path);
        QFile::remove(ownerPath(path));
        return StatusXML::SesjaNieznana;
    }
    QFile owner(ownerPath(path));
    if (!owner.open(QIODevice::ReadOnly) || owner.readAll() != loginHash(KodDostepu()))
        return StatusXML::SesjaNieznana; // saved for another login: the full list replaces it
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return StatusXML::SesjaNieznana;
    QByteArray text;
    if (!Robocze::DekompresujStrumien(f.readAll(), text))
        return StatusXML::SesjaNieznana;
    CzytajListePojazdow(text);

    bool expected = false;
    if (!PobieranieTrwa.compare_exchange_strong(expected, true))
        return StatusXML::NieRozpoczete;
    int s = SprawdzListePojazdow();
    if (s == StatusXML::SesjaNieznana) {
        ZalogujPoUtracieSesji();
        s = SprawdzListePojazdow();
    }
    if (s >= 255)
        s = StatusXML::WyjatekLogowania;
    if (s == StatusXML::OK)
        odbudujNumeryPojazdow();
    PobieranieTrwa = false;
    return s;
}

int TODostepXML::PobierzListePojazdow()
{
    int s = WczytajZapisanaListe();
    if (s == StatusXML::OK) {
        ListaZPamieci = true;
        return s;
    }
    bool expected = false;
    if (!PobieranieTrwa.compare_exchange_strong(expected, true))
        return StatusXML::NieRozpoczete;
    s = PobierzPelnaListe();
    if (s == StatusXML::SesjaNieznana) {
        ZalogujPoUtracieSesji();
        s = PobierzPelnaListe();
    }
    if (s >= 255)
        s = StatusXML::WyjatekLogowania;
    odbudujNumeryPojazdow();
    PobieranieTrwa = false;
    return s;
}
