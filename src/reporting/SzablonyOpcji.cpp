#include "reporting/SzablonyOpcji.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

QByteArray cp(const QString &s)
{
    return velmo::toCp1250(s);
}

bool readWhole(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

velmo::OptionTemplates::Chooser &chooser()
{
    static velmo::OptionTemplates::Chooser c;
    return c;
}

} // namespace

// --- the table ---------------------------------------------------------------------------------

TOBXML_SzablonyOpcji::TOBXML_SzablonyOpcji()
    : PlikXML(velmo::programPath(QStringLiteral("SzablonyOpcji.xml")))
{}

QString TOBXML_SzablonyOpcji::PlikBin() const
{
    return PlikXML.left(PlikXML.size() - 3) + QStringLiteral("bin");
}

QList<QByteArray> TOBXML_SzablonyOpcji::RekordDoTekstu(const TRekSzablonOpcji &r)
{
    QList<QByteArray> lines;
    lines.append(ObslXML::ZnacznikOtwarcia(0, "SZABLON"));
    lines.append(ObslXML::LiniaZnacznika(1, "IDOPCJI", velmo::intText(r.IdOpcji)));
    lines.append(ObslXML::LiniaZnacznika(1, "NAZWA",
                                         cp(r.Nazwa).left(TRekSzablonOpcji::kPojemnoscNazwy)));
    for (qsizetype i = 0; i < r.Klucze.size(); ++i) {
        const QString value = i < r.Wartosci.size() ? r.Wartosci.at(i) : QString();
        // a line end inside a value would split the record's line
        lines.append(ObslXML::LiniaZnacznika(
                1, "OP",
                ObslXML::KodujKonceLinii(QByteArray(cp(r.Klucze.at(i)) + ';' + cp(value)))));
    }
    lines.append(ObslXML::ZnacznikZamkniecia(0, "SZABLON"));
    return lines;
}

std::unique_ptr<TRekSzablonOpcji>
TOBXML_SzablonyOpcji::TekstDoRekordu(const QList<QByteArray> &block)
{
    auto r = std::make_unique<TRekSzablonOpcji>();
    int ids = 0, names = 0;
    for (const QByteArray &line : block) {
        QByteArray tag, value;
        if (!ObslXML::RozbierzLinie(line, tag, value))
            continue;
        if (tag == "IDOPCJI") {
            const std::int32_t id = velmo::parseInt32(value).value_or(0);
            if (id > 0) {
                r->IdOpcji = id;
                ++ids;
            }
        } else if (tag == "NAZWA") {
            const QByteArray name = value.left(TRekSzablonOpcji::kPojemnoscNazwy);
            if (!name.isEmpty()) {
                r->Nazwa = velmo::fromCp1250(name);
                ++names;
            }
        } else if (tag == "OP") {
            const qsizetype sep = value.indexOf(';');
            if (sep < 0)
                continue;
            r->Klucze.append(velmo::fromCp1250(ObslXML::DekodujKonceLinii(value.left(sep))));
            r->Wartosci.append(velmo::fromCp1250(ObslXML::DekodujKonceLinii(value.mid(sep + 1))));
        }
    }
    if (ids != 1 || names != 1)
        return nullptr;
    return r;
}

bool TOBXML_SzablonyOpcji::PorownajRekordy(const TRekSzablonOpcji &a, const TRekSzablonOpcji &b)
{
    if (a.IdOpcji != b.IdOpcji)
        return a.IdOpcji < b.IdOpcji;
    const QByteArray na = cp(a.Nazwa), nb = cp(b.Nazwa);
    return std::lexicographical_compare(
            na.begin(), na.end(), nb.begin(), nb.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
}

void TOBXML_SzablonyOpcji::Sortuj()
{
    std::stable_sort(m_rekordy.begin(), m_rekordy.end(),
                     [](const auto &a, const auto &b) { return PorownajRekordy(*a, *b); });
}

bool TOBXML_SzablonyOpcji::Wczytaj()
{
    m_rekordy.clear();
    m_wczytana = true;
    QByteArray text;
    if (QFile::exists(PlikBin())) {
        QByteArray packed;
        if (!readWhole(PlikBin(), packed) || !Robocze::DekompresujStrumien(packed, text)) {
            m_wczytana = false;
            return false;
        }
    } else if (QFile::exists(PlikXML)) {
        if (!readWhole(PlikXML, text)) {
            m_wczytana = false;
            return false;
        }
    } else {
        return true;
    }
    const QList<QByteArray> lines = velmo::splitLines(text);
    int start = 0, first = 0, closing = 0;
    while (velmo::nextBlockRange(lines, "SZABLON", start, first, closing)) {
        if (auto r = TekstDoRekordu(lines.mid(first, closing - first + 1)))
            m_rekordy.push_back(std::move(r));
        start = closing + 1;
    }
    Sortuj();
    return true;
}

bool TOBXML_SzablonyOpcji::Zapisz()
{
    if (!m_wczytana) {
        velmo::ui().beep();
        return false;
    }
    QList<QByteArray> lines;
    for (const auto &r : m_rekordy)
        lines.append(RekordDoTekstu(*r));
    const QByteArray packed = Robocze::KompresujStrumien(velmo::joinLinesCrLf(lines));
    QSaveFile f(PlikBin());
    if (!f.open(QIODevice::WriteOnly) || f.write(packed) != packed.size() || !f.commit()) {
        velmo::ui().beep();
        return false;
    }
    // the records now live in the .bin only
    QFile::remove(PlikXML);
    return true;
}

TRekSzablonOpcji *TOBXML_SzablonyOpcji::Znajdz(std::int32_t id, const QString &nazwa) const
{
    for (const auto &r : m_rekordy) {
        if (r->IdOpcji == id && r->Nazwa == nazwa)
            return r.get();
    }
    return nullptr;
}

TRekSzablonOpcji *TOBXML_SzablonyOpcji::Dodaj(std::int32_t id, const QString &nazwa)
{
    auto r = std::make_unique<TRekSzablonOpcji>();
    r->IdOpcji = id;
    r->Nazwa = velmo::cutToCp1250Bytes(nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    m_rekordy.push_back(std::move(r));
    return m_rekordy.back().get();
}

void TOBXML_SzablonyOpcji::Usun(const TRekSzablonOpcji *r)
{
    auto it = std::find_if(m_rekordy.begin(), m_rekordy.end(),
                           [r](const auto &p) { return p.get() == r; });
    if (it != m_rekordy.end())
        m_rekordy.erase(it);
}

// --- the template values and choice ------------------------------------------------------------

namespace velmo {

OptionTemplates::OptionTemplates() = default;
OptionTemplates::~OptionTemplates() = default;

void OptionTemplates::setChooser(Chooser c)
{
    chooser() = std::move(c);
}

std::optional<QString> OptionTemplates::PokazWybor(std::int32_t id, int tryb)
{
    if (!chooser())
        return std::nullopt;
    return chooser()(*this, id, tryb);
}

int OptionTemplates::indeksKlucza(const QString &klucz) const
{
    if (!Biezacy)
        return -1;
    for (qsizetype i = 0; i < Biezacy->Klucze.size(); ++i) {
        if (Biezacy->Klucze.at(i).compare(klucz, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void OptionTemplates::WyczyscWartosci()
{
    if (!Biezacy)
        return;
    Biezacy->Klucze.clear();
    Biezacy->Wartosci.clear();
}

void OptionTemplates::UstawTekst(const QString &klucz, const QString &tekst)
{
    if (!Biezacy)
        return;
    const int i = indeksKlucza(klucz);
    if (i >= 0) {
        while (Biezacy->Wartosci.size() <= i)
            Biezacy->Wartosci.append(QString());
        Biezacy->Wartosci[i] = tekst;
        return;
    }
    while (Biezacy->Wartosci.size() < Biezacy->Klucze.size())
        Biezacy->Wartosci.append(QString());
    Biezacy->Klucze.append(klucz);
    Biezacy->Wartosci.append(tekst);
}

QString OptionTemplates::PobierzTekst(const QString &klucz) const
{
    const int i = indeksKlucza(klucz);
    if (i < 0 || i >= Biezacy->Wartosci.size())
        return {};
    return Biezacy->Wartosci.at(i);
}

void OptionTemplates::UstawLogiczna(const QString &klucz, bool wartosc)
{
    UstawTekst(klucz, wartosc ? QStringLiteral("bTAK") : QStringLiteral("bNIE"));
}

bool OptionTemplates::PobierzLogiczna(const QString &klucz) const
{
    return PobierzTekst(klucz) == QLatin1String("bTAK");
}

void OptionTemplates::UstawTablice(std::span<const std::int32_t> tablica, const QString &prefiks,
                                   int n)
{
    for (int i = 0; i < n && i < static_cast<int>(tablica.size()); ++i)
        UstawTekst(prefiks + QString::number(i), QString::number(tablica[static_cast<size_t>(i)]));
}

void OptionTemplates::PobierzTablice(std::span<std::int32_t> tablica, const QString &prefiks,
                                     int n) const
{
    for (int i = 0; i < n && i < static_cast<int>(tablica.size()); ++i) {
        const int k = indeksKlucza(prefiks + QString::number(i));
        if (k < 0)
            continue;
        const QString v = k < Biezacy->Wartosci.size() ? Biezacy->Wartosci.at(k) : QString();
        tablica[static_cast<size_t>(i)] = parseInt32(v).value_or(i);
    }
}

TRekSzablonOpcji *OptionTemplates::wybierz(std::int32_t id, int tryb)
{
    Tryb = tryb;
    IdOpcji = id;
    const std::optional<QString> nazwa = PokazWybor(id, Tryb);
    if (!nazwa)
        return nullptr;
    TRekSzablonOpcji *t = Tabela.Znajdz(id, *nazwa);
    if (t)
        Biezacy = t;
    return t;
}

bool OptionTemplates::WybierzSzablonDoOdczytu(std::int32_t id)
{
    return wybierz(id, 0) != nullptr;
}

bool OptionTemplates::WybierzSzablonDoZapisu(std::int32_t id)
{
    const TRekSzablonOpcji *t = wybierz(id, 1);
    if (!t)
        return false;
    if (t->Klucze.isEmpty())
        return true;
    return Robocze::Potwierdz(QStringLiteral("Czy napewno chcesz uaktualnić istniejący szablon?"));
}

bool OptionTemplates::ZapiszSzablon()
{
    return Tabela.Zapisz();
}

void OptionTemplates::WczytajTabele()
{
    std::optional<std::pair<std::int32_t, QString>> biezacy;
    if (Biezacy)
        biezacy = std::make_pair(Biezacy->IdOpcji, Biezacy->Nazwa);
    Biezacy = nullptr;
    Tabela.Wczytaj();
    if (biezacy)
        Biezacy = Tabela.Znajdz(biezacy->first, biezacy->second);
}

void OptionTemplates::ZnajdzLubDodajSzablon(std::int32_t id, const QString &nazwa)
{
    Biezacy = nullptr;
    Tabela.Wczytaj();
    const QString name = cutToCp1250Bytes(nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    Biezacy = Tabela.Znajdz(id, name);
    if (!Biezacy)
        Biezacy = Tabela.Dodaj(id, name);
}

void OptionTemplates::ListaNazwSzablonow(std::int32_t id, QStringList &lista)
{
    WczytajTabele();
    lista.clear();
    for (int i = 0; i < Tabela.Liczba(); ++i) {
        if (Tabela.Rekord(i)->IdOpcji == id)
            lista.append(Tabela.Rekord(i)->Nazwa);
    }
}

bool OptionTemplates::NowySzablon(std::int32_t id, const QString &nazwa)
{
    const QString name = cutToCp1250Bytes(nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    if (name.isEmpty() || Tabela.Znajdz(id, name))
        return true;
    Tabela.Dodaj(id, name);
    Tabela.Sortuj();
    return Tabela.Zapisz();
}

bool OptionTemplates::UsunSzablon(std::int32_t id, const QString &nazwa)
{
    TRekSzablonOpcji *t = Tabela.Znajdz(id, nazwa);
    if (!t)
        return false;
    if (Biezacy == t)
        Biezacy = nullptr;
    Tabela.Usun(t);
    Tabela.Sortuj();
    return Tabela.Zapisz();
}

} // namespace velmo
