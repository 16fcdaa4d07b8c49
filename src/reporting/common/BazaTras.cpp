#include "reporting/common/BazaTras.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "platform/ZapisPliku.h"
#include "server/WarstwaBaz.h"
#include "tables/TekstRekordu.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

TOBazaTras *OBazaTras = nullptr;

namespace BazaTras {

QByteArray DataCzasTrasy(TDateTime t)
{
    return Robocze::DataCzasTekst(t);
}

TDateTime CzytajDataCzasTrasy(QByteArrayView text)
{
    const QString t = QString::fromLatin1(text.trimmed());
    if (t.isEmpty())
        return 0;
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy H:mm:ss",
                               "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return velmo::fromQDateTime(d);
    }
    return 0;
}

} // namespace BazaTras

namespace {

QByteArray opisDoPliku(const QString &opis)
{
    QByteArray b = velmo::toCp1250(opis);
    b.replace('\n', "&!");
    b.replace('\r', "&@");
    return b;
}

QString opisZPliku(QByteArray b)
{
    b.replace("&!", "\n");
    b.replace("&@", "\r");
    return velmo::cutToCp1250Bytes(velmo::fromCp1250(b), TRekZapisanaTrasa::kOpis);
}

// The name on one line: CR and LF would end it, so they are dropped as the table files drop them.
QByteArray nazwaDoPliku(const QString &nazwa)
{
    QByteArray b = velmo::toCp1250(nazwa).left(TRekZapisanaTrasa::kNazwa);
    b.replace('\r', QByteArray());
    b.replace('\n', QByteArray());
    return b;
}

// A field line "<TAG>value</TAG>". The value runs to the line's last closing tag of the field, so
// that a name or description holding tags of its own (even "</NZ>") comes back as typed.
bool poleTrasy(QByteArrayView linia, QByteArrayView &znacznik, QByteArrayView &wartosc)
{
    linia = linia.trimmed();
    if (!linia.startsWith('<'))
        return false;
    const qsizetype gt = linia.indexOf('>');
    if (gt < 2)
        return false;
    znacznik = linia.sliced(1, gt - 1);
    const QByteArray zamkniecie = "</" + znacznik.toByteArray() + '>';
    if (!linia.endsWith(zamkniecie) || linia.size() < gt + 1 + zamkniecie.size())
        return false;
    wartosc = linia.sliced(gt + 1, linia.size() - gt - 1 - zamkniecie.size());
    return true;
}

} // namespace

TOBazaTras::TOBazaTras(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OBazaTras"));
    if (!OBazaTras)
        OBazaTras = this;
}

TOBazaTras::~TOBazaTras()
{
    if (OBazaTras == this)
        OBazaTras = nullptr;
}

void TOBazaTras::creationHandler()
{
    if (OWarstwaBaz)
        connect(OWarstwaBaz, &TOWarstwaBaz::bazaZbudowana, this, &TOBazaTras::Wczytaj);
}

QString TOBazaTras::Plik() const
{
    if (!m_plik.isEmpty())
        return m_plik;
    return (oglowny ? oglowny->KatalogBaz : QString()) + QStringLiteral("danetras.xml");
}

void TOBazaTras::Wczytaj()
{
    m_trasy.clear();
    const QString plik = Plik();
    QFile f(plik);
    if (!f.exists())
        return;
    QByteArray dane;
    if (f.open(QIODevice::ReadOnly))
        dane = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        f.close();
        const QString naBok = Robocze::NazwaPlikuNaBok(plik);
        const bool odlozony = QFile::rename(plik, naBok);
        TraceBledow(odlozony ? QStringLiteral("Nie można odczytać pliku %1, odłożony jako %2")
                                       .arg(plik, naBok)
                             : QStringLiteral("Nie można odczytać pliku %1").arg(plik));
        return;
    }
    // a block starts and ends only at a line that is its tag alone, as in the table files: a
    // name or a description holding "<TRASA>" or "</TRASA>" neither ends a route nor starts one
    const std::vector<QByteArrayView> linie = velmo::linieTekstu(dane);
    velmo::dlaBlokow(linie, "TRASA", [this](velmo::LinieBloku blok) {
        auto t = std::make_unique<TRekZapisanaTrasa>();
        t->IdPojazdu = -1;
        for (const QByteArrayView linia : blok.subspan(1, blok.size() - 2)) {
            QByteArrayView znacznik, wartosc;
            if (!poleTrasy(linia, znacznik, wartosc))
                continue;
            if (znacznik == "ID") {
                t->Id = velmo::strToIntDef(wartosc, 0);
            } else if (znacznik == "IDP") {
                const std::int32_t sn = velmo::strToIntDef(wartosc, 0);
                const std::int32_t id = OWarstwaBaz ? OWarstwaBaz->IdPojazdu(sn) : 0;
                t->IdPojazdu = id > 0 ? id : -1;
            } else if (znacznik == "NZ") {
                t->Nazwa = velmo::cutToCp1250Bytes(velmo::fromCp1250(wartosc.toByteArray()),
                                                   TRekZapisanaTrasa::kNazwa);
            } else if (znacznik == "OD") {
                t->Od = BazaTras::CzytajDataCzasTrasy(wartosc);
            } else if (znacznik == "DO") {
                t->Do = BazaTras::CzytajDataCzasTrasy(wartosc);
            } else if (znacznik == "OP") {
                t->Opis = opisZPliku(wartosc.toByteArray());
            }
        }
        if (t->Id > 0 && t->IdPojazdu > 0)
            m_trasy.push_back(std::move(t));
    });
}

bool TOBazaTras::Zapisz()
{
    QByteArray tekst;
    for (const TRekZapisanaTrasa *t : Trasy()) {
        const std::int32_t sn = OWarstwaBaz ? OWarstwaBaz->SNPojazdu(t->IdPojazdu) : 0;
        if (sn == 0)
            continue; // the vehicle left the account
        tekst += "<TRASA>\r\n";
        tekst += ObslXML::LiniaZnacznika(1, "ID", QByteArray::number(t->Id)) + "\r\n";
        tekst += ObslXML::LiniaZnacznika(1, "IDP", QByteArray::number(sn)) + "\r\n";
        tekst += ObslXML::LiniaZnacznika(1, "NZ", nazwaDoPliku(t->Nazwa)) + "\r\n";
        tekst += ObslXML::LiniaZnacznika(1, "OD", BazaTras::DataCzasTrasy(t->Od)) + "\r\n";
        tekst += ObslXML::LiniaZnacznika(1, "DO", BazaTras::DataCzasTrasy(t->Do)) + "\r\n";
        tekst += ObslXML::LiniaZnacznika(1, "OP", opisDoPliku(t->Opis)) + "\r\n";
        tekst += "</TRASA>\r\n";
    }
    QSaveFile f(Plik());
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size() || !velmo::zatwierdzPlik(f)) {
        TraceBledow(QStringLiteral("Nie można zapisać pliku %1").arg(Plik()));
        return false;
    }
    return true;
}

TRekZapisanaTrasa *TOBazaTras::Trasa(std::int32_t id)
{
    for (const auto &t : m_trasy)
        if (t->Id == id)
            return t.get();
    return nullptr;
}

TRekZapisanaTrasa &TOBazaTras::Nowa()
{
    std::int32_t najwieksze = 0;
    for (const auto &t : m_trasy)
        najwieksze = std::max(najwieksze, t->Id);
    auto t = std::make_unique<TRekZapisanaTrasa>();
    t->Id = najwieksze + 1;
    m_trasy.push_back(std::move(t));
    return *m_trasy.back();
}

bool TOBazaTras::Dodaj(const TRekZapisanaTrasa &pola)
{
    TRekZapisanaTrasa &t = Nowa();
    const std::int32_t id = t.Id;
    t = pola;
    t.Id = id;
    if (Zapisz())
        return true;
    m_trasy.pop_back();
    return false;
}

void TOBazaTras::Usun(std::int32_t id)
{
    const auto it = std::find_if(m_trasy.begin(), m_trasy.end(),
                                 [id](const auto &t) { return t->Id == id; });
    if (it == m_trasy.end())
        return;
    m_trasy.erase(it);
    Zapisz();
}

std::vector<const TRekZapisanaTrasa *> TOBazaTras::Trasy() const
{
    std::vector<const TRekZapisanaTrasa *> w;
    w.reserve(m_trasy.size());
    for (const auto &t : m_trasy)
        w.push_back(t.get());
    std::stable_sort(w.begin(), w.end(), [](const auto *a, const auto *b) { return a->Id < b->Id; });
    return w;
}
