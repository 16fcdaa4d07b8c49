#include "core/PlikIni.h"

#include "core/Cp1250.h"
#include "core/IniScanner.h"
#include "core/TextLines.h"

#include <QFile>

namespace velmo {

bool TPlikIni::Czytaj(const QString &plik)
{
    m_sekcje.clear();
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dane = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    UstawTekstCp1250(dane);
    return true;
}

void TPlikIni::UstawTekst(const QString &tekst)
{
    UstawTekstCp1250(toCp1250(tekst));
}

void TPlikIni::UstawTekstCp1250(const QByteArray &bajty)
{
    // the reading rules are the scanner's; this keeps what it finds as texts for the writers
    m_sekcje.clear();
    const IniScanner skan(bajty);
    m_sekcje.reserve(std::size_t(skan.sectionCount()));
    for (qsizetype i = 0; i < skan.sectionCount(); ++i) {
        const QByteArrayView nazwa = skan.sectionName(i);
        m_sekcje.push_back({cp1250::toUnicode(nazwa.data(), nazwa.size()), {}});
    }
    const auto &wpisy = skan.entries();
    for (qsizetype i = 0; i < wpisy.size(); ++i) {
        if (skan.isTwin(i))
            continue;
        const IniScanner::Entry &w = wpisy[i];
        m_sekcje[std::size_t(w.section)].wpisy.emplace_back(
                cp1250::toUnicode(w.key.data(), w.key.size()),
                cp1250::toUnicode(w.value.data(), w.value.size()));
    }
}

QString TPlikIni::Tekst() const
{
    return fromCp1250(TekstCp1250());
}

QByteArray TPlikIni::TekstCp1250() const
{
    QList<QByteArray> l;
    for (const QString &s : linie())
        l << toCp1250(s);
    return joinLinesCrLf(l);
}

QStringList TPlikIni::linie() const
{
    QStringList linie;
    for (const Sekcja &s : m_sekcje) {
        linie << u'[' + s.nazwa + u']';
        for (const auto &w : s.wpisy)
            linie << w.first + u'=' + w.second;
        linie << QString();
    }
    return linie;
}

bool TPlikIni::Zapisz(const QString &plik) const
{
    return zapiszLinieCp1250(plik, linie());
}

const QString *TPlikIni::znajdz(const QString &sekcja, const QString &klucz) const
{
    for (const Sekcja &s : m_sekcje) {
        if (s.nazwa.compare(sekcja, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &w : s.wpisy)
            if (w.first.compare(klucz, Qt::CaseInsensitive) == 0)
                return &w.second;
    }
    return nullptr;
}

QString TPlikIni::CzytajTekst(const QString &sekcja, const QString &klucz,
                              const QString &domyslny) const
{
    const QString *w = znajdz(sekcja, klucz);
    return w ? *w : domyslny;
}

int TPlikIni::CzytajLiczbe(const QString &sekcja, const QString &klucz, int domyslny) const
{
    const QString *w = znajdz(sekcja, klucz);
    if (!w)
        return domyslny;
    int v = 0;
    return IniScanner::wholeNumber(*w, v) ? v : domyslny;
}

double TPlikIni::CzytajFloat(const QString &sekcja, const QString &klucz, double domyslny) const
{
    const QString *w = znajdz(sekcja, klucz);
    if (!w)
        return domyslny;
    bool ok = false;
    const double v = w->toDouble(&ok); // QString::toDouble always reads '.'
    return ok ? v : domyslny;
}

void TPlikIni::PiszTekst(const QString &sekcja, const QString &klucz, const QString &wartosc)
{
    Sekcja *s = nullptr;
    for (Sekcja &k : m_sekcje)
        if (k.nazwa.compare(sekcja, Qt::CaseInsensitive) == 0)
            s = &k;
    if (!s) {
        m_sekcje.push_back({sekcja, {}});
        s = &m_sekcje.back();
    }
    for (auto &w : s->wpisy)
        if (w.first.compare(klucz, Qt::CaseInsensitive) == 0) {
            w.second = wartosc;
            return;
        }
    s->wpisy.emplace_back(klucz, wartosc);
}

void TPlikIni::PiszLiczbe(const QString &sekcja, const QString &klucz, int wartosc)
{
    PiszTekst(sekcja, klucz, QString::number(wartosc));
}

void TPlikIni::PiszFloat(const QString &sekcja, const QString &klucz, double wartosc)
{
    PiszTekst(sekcja, klucz, QString::number(wartosc, 'g', 7));
}

QStringList TPlikIni::Sekcje() const
{
    QStringList r;
    for (const Sekcja &s : m_sekcje)
        r << s.nazwa;
    return r;
}

} // namespace velmo
