/*
 * Turns a row's parameter scores into a short list of Polish advice lines and paints them as a
 * block of the report picture. Each parameter that has a value becomes a candidate whose weight
 * blends its points with the row's place in that parameter's section. The candidates are sorted by
 * ascending weight; the heaviest earns praise and the lightest become advice to improve, with
 * wording drawn from a table by parameter, case and variant. The list must be sorted before the
 * choice, which goes by position. Painting reserves the block's place in the report once and later
 * repaints the same picture.
 */
#include "ecodriving/eco/ZaleceniaEco.h"

#include "ecodriving/eco/AnalizaPojazduEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <memory>
#include <random>

namespace ZaleceniaEco {

namespace {

// The texts of the ten parameters: per case (high praise, praise, mild improvement, improvement)
// three variants of up to three lines; "%1" stands for the group's noun.
// clang-format off
const char *const kTekstyZalecenEco[TRekWybPojazd::kParametry][4][kWariantow][3] = {
        // 1: consumption against the norm
        {
            // praise, place score above 8
            {
                {"- Bardzo dobra oszczędność paliwa!", "  Jesteś jednym z bardziej ekonomicznych kierowców"},
                {"- Spalanie pojazdu bardzo dobre!", "  Inni kierowcy mogą brać z Ciebie przykład"},
                {"- Jeden z lepszych wyników pod względem zużycia paliwa"},
            },
            // praise, otherwise
            {
                {"- Bardzo dobra oszczędność paliwa!", "  Masz szansę jeszcze bardziej poprawić wynik."},
                {"- Spalanie pojazdu bardzo dobre!", "  Wkrótce dogonisz najlepszych"},
                {"- Zwracasz uwagę na spalanie pojazdu.", "  Tak trzymaj!"},
            },
            // improve, mild
            {
                {"- Pojazd jeździ mniej ekonomicznie niż większość w grupie.", "  Należy zwrócić uwagę na oszczędność paliwa."},
                {"- Spalanie mogło by być nieco mniejsze."},
                {"- Można poprawić nieco spalanie pojazdu."},
            },
            // improve, otherwise
            {
                {"- Należy zmniejszyć zużycie paliwa w pojeździe."},
                {"- Pojazd zużywa zbyt wiele paliwa. Należy jeździć oszczędniej."},
                {"- Spalanie wyższe niż wykazuje norma pojazdu.", "  Należy zwrócić uwagę na oszczędność paliwa."},
            },
        },
        // 2: main brake
        {
            // praise, place score above 8
            {
                {"- Bardzo dobre wykorzystanie hamulca alternatywnego na tle grupy."},
                {"- Jeden z lepszych pod względem wykorzystania hamulca alternatywnego"},
                {"- Dobre wykorzystanie hamowania silnikiem. Oszczędność hamulców"},
            },
            // praise, otherwise
            {
                {"- Dobre wykorzystanie hamulca alternatywnego.", "  Do czołówki trochę brakuje, ale nieźle"},
                {"- Często hamuje silnikiem - bardzo dobrze", "  Ale są lepsi."},
                {"- Dobre wykorzystanie hamowania silnikiem. Oszczędność hamulców"},
            },
            // improve, mild
            {
                {"- Wiele %1 w grupie lepiej wykorzystuje hamulec alternatywny.", "  Należy częściej używać hamowania silnikiem."},
                {"- Na tle grupy pojazd zbyt często hamuje hamulcem, a za mało silnikiem."},
                {"- Hamuj częściej silnikiem, a nie hamulcem."},
            },
            // improve, otherwise
            {
                {"- Jazda zbyt mało przewidująca.", "  Należy bardziej przewidywać zachowanie na drodze, oraz zmniejszyć użycie hamulca.", "  Częściej hamować silnikiem."},
                {"- Zbyt często używany hamulec głowny.", "  Zamiast hamulcem, staraj się hamować silnikiem i przewidywać sytuację na drodze."},
                {"- Hamulec jest zbyt często wykorzystywany.", "  Należy przewidywać sytuację na drodze i częściej używać hamowania silnikiem."},
            },
        },
        // 3: smoothness
        {
            // praise, place score above 8
            {
                {"- Jeździsz bardzo płynnie na tle grupy.", "  W konkursie na najpłynniejszego kierowcę, miałbyś szanse na podium!"},
                {"- Lepiej przewidujesz sytuację na drodze niż większość kierowców.", "  Twoja jazda jest płynna i oszczędna"},
                {"- Możesz uczyć innych jak płynnie jeździć"},
            },
            // praise, otherwise
            {
                {"- Jeździsz bardzo płynnie.", "- Wzoruj się na lepszych od Ciebie, a wkrótce ich przegonisz!"},
                {"- Twoja jazda jest oszczędna", "  Zwróć jednak większą uwagę na płynność"},
                {"- Jeździsz płynnie, lecz do ideału troszkę brakuje"},
            },
            // improve, mild
            {
                {"- Jeździsz mniej płynnie niż większość grupy."},
                {"- Większość kierowców lepiej przewiduje sytuację na drodze.", "  Twoja jazda nie jest zbyt płynna."},
                {"- Płynność dobra, ale mogła by być jeszcze lepsza!"},
            },
            // improve, otherwise
            {
                {"- Jazda zbyt dynamiczna. Zbyt wiele hamowań i przyspieszeń.", "  Należy skupić się na większym przewidywaniu sytuacji na drodze i ograniczyć liczbę hamowań."},
                {"- Jazda mało przewidująca. Zwiększ płynność jazdy poprzez przewidywanie", "  sytuacji na drodze i eliminację zbędnych przyspieszeń."},
                {"- Jeździj płynniej!", "  Zamiast często hamować i przyspieszać, przewiduj sytuację na drodze."},
            },
        },
        // 4: throttle above 80 %
        {
            // praise, place score above 8
            {
                {"- Jazda bardzo delikatna, praktycznie najdelikatniej z grupy."},
                {"- Bardzo delikanie obchodzisz się z pedałem gazu.", "  Należy Ci się medal uznania!"},
                {"- Jazda oszczędna dzięki delikatnej stopie."},
            },
            // praise, otherwise
            {
                {"- Jazda bardzo delikatna, brak ostrych nacisków na pedał gazu."},
                {"- Bardzo delikanie obchodzisz się z pedałem gazu."},
                {"- Jazda oszczędna dzięki delikatnej stopie."},
            },
            // improve, mild
            {
                {"- Mógłbyś nieco delikatniej traktować pedał gazu."},
                {"- Wciskasz pedał gazu silniej niż inni."},
                {"- Zmniejsz nieco nacisk na pedał gazu."},
            },
            // improve, otherwise
            {
                {"- Należy łagodniej traktować pedał gazu.", "  Maksymalne wciskanie pedału dozwolone jest jedynie podczas manewrów wyprzedzania,", "  a nie podczas długich przejazdów."},
                {"- Pedał gazu jest wciśnięty zbyt długo do oporu.", "  taką jazdę stosuje się tylko przy manewrach wyprzedzania."},
                {"- Ogranicz mocne wciskanie pedału gazu."},
            },
        },
        // 5: speeding
        {
            // praise, place score above 8
            {
                {"- Nie przekraczasz dozwolonej prędkości", "  zbliżasz się do ideału"},
                {"- Dobra kontrola maksymalnej prędkości na tle grupy."},
                {"- Brak przekroczeń prędkości maksymalnej.", "  Jeden z lepszych wyników w grupie"},
            },
            // praise, otherwise
            {
                {"- Nie przekraczasz dozwolonej prędkości"},
                {"- Dobra kontrola maksymalnej prędkości."},
                {"- Brak przekroczeń prędkości maksymalnej."},
            },
            // improve, mild (nothing when the place score is 0.5 or more)
            {
                {"- Jesteś w ścisłej czołówce jeżdżących najszybciej", "  Ale nie jest to powód do dumy."},
                {"- Pojazd jeździ praktycznie najszybciej w grupie."},
                {"- Nie przekraczać prędkości tak często."},
            },
            // improve, otherwise
            {
                {"- Zbyt duże przebiegi na przekroczonej prędkości. Należy zmniejszyć prędkość."},
                {"- Zbyt często przekraczana jest dozwolona prędkość.", "  Należy ograniczyć prędkość"},
                {"- Ogranicz prędkość pojazdu!"},
            },
        },
        // 6: maximum speed
        {
            // praise, place score above 9
            {
                {"- Dobra kontrola prędkości maksymalnej."},
                {"- Nie przekraczasz prędkości", "  Jesteś lepszy od innych!"},
                {"- Brak wyraźnych przekroczeń prędkości"},
            },
            // praise, otherwise
            {
                {"- Dobra kontrola prędkości maksymalnej."},
                {"- Nie przekraczasz prędkości."},
                {"- Brak wyraźnych przekroczeń prędkości."},
            },
            // improve, mild (nothing when the place score is 0.5 or more)
            {
                {"- Jesteś w ścisłej czołówce jeżdżących najszybciej", "  Ale nie jest to powód do dumy."},
                {"- Pojazd jeździ praktycznie najszybciej w grupie."},
                {"- Prędkość pojazdu jest jedną z największych w grupie."},
            },
            // improve, otherwise
            {
                {"- Wysokie przekroczenia prędkości. Zmniejszyć prędkość maksymalną."},
                {"- Zmniejszyć prędkość maksymalną pojazdu."},
                {"- Ogranicz prędkość pojazdu!"},
            },
        },
        // 7: optimal engine speed
        {
            // praise, place score above 8
            {
                {"- Bardzo dobra kontrola pracy silnika.", "  Jeden z lepszych wyników w grupie!"},
                {"- Dobra ekonomia dzięki utrzymywaniu odpowiednich obrotów silnika."},
                {"- Silnik jest eksploatowany bardzo ekonomicznie na tle grupy.", "  Obroty utrzywane w prawidłowym zakresie."},
            },
            // praise, otherwise
            {
                {"- Bardzo dobra kontrola pracy silnika."},
                {"- Dobra ekonomia dzięki utrzymywaniu odpowiednich obrotów silnika."},
                {"- Obroty utrzywane w prawidłowym zakresie."},
            },
            // improve, mild
            {
                {"- Częściej utrzymuj obroty silnika w optymalnym zakresie."},
                {"- Aby jeździć ekonomiczniej, utrzymuj obroty silnika w optymalnym zakresie."},
                {"- Silnik jest eksploatowany mniej ekonomicznie niż większość z grupy.", "  Obroty powinny być utrzymywane w optymalnym zakresie."},
            },
            // improve, otherwise
            {
                {"- Obroty silnika są utrzymywane w niewłaściwym zakresie, co prowadzi do większego zużycia paliwa,", "  oraz obniżenia trwałości jednostki napędowej.", "  Należy utrzymywać obroty silnika w optymalnym przedziale obrotów."},
                {"- Aby jeździć bardziej ekonomicznie, należy zwracać uwagę na obroty silnika.", "  Powinny być utrzymywane w optymalnym zakresie."},
                {"- Utrzymuj obroty silnika w optymalnym zakresie."},
            },
        },
        // 8: alarm engine speed
        {
            // praise, place score above 8
            {
                {"- Nie przekraczasz maksymalnych obrotów silnika.", "  pozostali kierowcy są pod tym względem gorsi."},
                {"- Obroty silnika poniżej obrotów maksymalnych - bardzo dobra praca na tle grupy!"},
                {"- Brak przekroczeń obrotów silnika."},
            },
            // praise, otherwise
            {
                {"- Nie przekraczasz maksymalnych obrotów silnika."},
                {"- Obroty silnika poniżej obrotów maksymalnych."},
                {"- Brak przekroczeń obrotów silnika."},
            },
            // improve, mild
            {
                {"- Należy zminimalizować przekraczanie maksymalnych obrotów silnika."},
                {"- Silnik pojazdu jest w zakresie obrotów alarmowych częściej niż większość z grupy."},
                {"- Zmniejsz obroty silnika, zbyt często przekraczane są jego maksymalne obroty."},
            },
            // improve, otherwise
            {
                {"- Obroty silnika są zbyt wysokie.", "  Należy zmniejszyć obroty silnika, wcześniej wybierając wyższy bieg."},
                {"- Należy ograniczyć eksploatację pojazdu ze zbyt wysokimi obrotami silnika."},
                {"- Zbyt często przekraczane są obroty silnika."},
            },
        },
        // 9: idling
        {
            // praise, place score above 9
            {
                {"- Mało pracy na postoju - bardzo dobrze."},
                {"- Pojazd nie pracuje na postoju. Oszczędność!"},
                {"- Pojazd wyłączony na postoju. Bardzo dobrze.", "  Jesteś wzorem w myśl hasła: \"Nie pal silnika gdy stoisz w miejscu\""},
            },
            // praise, otherwise
            {
                {"- Mało pracy na postoju - bardzo dobrze."},
                {"- Pojazd nie pracuje na postoju. Oszczędność!"},
                {"- Pojazd wyłączony na postoju. Bardzo dobrze."},
            },
            // improve, mild
            {
                {"- Zmniejszyć pracę pojazdu na postoju."},
                {"- Ograniczyć pracę pojazdu na postoju."},
                {"- Pojazd nie powinien przez dłuższy czas pracować na postoju.", "  W takich sytuacjach należy wyłączać silnik."},
            },
            // improve, otherwise
            {
                {"- Pojazd spala zbyt dużo paliwa stojąc w miejscu.", "  Podczas dłuższych postojów należy wyłączać silnik."},
                {"- Na postoju wyłączaj silnik, aby ograniczyć zużycie paliwa."},
                {"- Należy ograniczyć zużycie paliwa poprzez eliminację pracy na postoju."},
            },
        },
        // 10: cruise control
        {
            // praise, place score above 8
            {
                {"- Częste wykorzystanie tempomatu na tle grupy."},
                {"- Dobra ekonomia poprzez częste wykorzystanie tempomatu."},
                {"- Dobra płynność jazdy i częste wykorzystanie tempomatu", "  Jeden z lepszych wyników w grupie."},
            },
            // praise, otherwise
            {
                {"- Częste wykorzystanie tempomatu."},
                {"- Dobra ekonomia poprzez częste wykorzystanie tempomatu."},
                {"- Dobra płynność jazdy i częste wykorzystanie tempomatu"},
            },
            // improve, mild
            {
                {"- Wiele %1 w grupie częściej wykorzystuje tempomat.", "  Częściej wykorzystuj tempomat podczas przejazdów."},
                {"- Na tle grupy pojazd ma niskie wykorzystanie tempomatu."},
                {"- Częściej korzystaj z tempomatu w celu poprawienia płynności jazdy."},
            },
            // improve, otherwise
            {
                {"- Słabe wykorzystanie tempomatu.", "  Należy częściej korzystać z tempomatu podczas przejazdów."},
                {"- Korzystaj z tempomatu w celu poprawienia płynności jazdy."},
                {"- Należy poprawić płynność jazdy poprzez wykorzystanie tempomatu."},
            },
        },
};
// clang-format on

// Calibri where it is installed, else a face of its widths; the picture is made at 96 dots per
// inch, where a point size gives the pixels the lines' spacing was laid out for.
QFont czcionkaZalecen(int punkty, bool pogrubiona)
{
    QFont f;
    f.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"),
                   QStringLiteral("Liberation Sans")});
    f.setPointSize(punkty);
    f.setBold(pogrubiona);
    return f;
}

// A text with its top-left corner at (x, y).
void tekstZalecenia(QPainter &p, int x, int y, const QString &t)
{
    // QPainter::drawText takes y as the baseline, so the font's ascent is added to turn the given
    // top edge into one. The metrics are taken for the painter's own device, because the pixel
    // height of a point size depends on its resolution. The font must be set on the painter before
    // the call.
    p.drawText(x, y + QFontMetrics(p.font(), p.device()).ascent(), t);
}

} // namespace

// Blends points and place 7 to 3: 4 points with place score 10 give 0.7 * 4 + 0.3 * 10 = 5.8. A
// negative place score means the row has no place, and then the points count alone, so the same 4
// points weigh 4. Without that branch the -1 would be blended in as if it were a very bad place.
double WagaZalecenia(std::int32_t punkty, double ocenaMiejsca)
{
    return ocenaMiejsca >= 0 ? 0.7 * punkty + 0.3 * ocenaMiejsca : double(punkty);
}

// Maps the row's position in the section of this parameter onto 10 for the first row down to 0 for
// the last, in equal steps. The result relies on the section's current row order, so the sections
// have to be filled and ordered before advice is made. Returns -1 when there is no such section or
// no place to speak of; WagaZalecenia and the case selection both expect that marker.
double ObliczOceneMiejsca(const TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz,
                          std::int32_t idParametru)
{
    // The first section with the wanted number decides; a later one with the same number is not
    // looked at, even when the row has no position in the first.
    for (const auto &s : d.Sekcje) {
        if (s->IdParametru != idParametru)
            continue;
        const int n = int(s->Pojazdy.size());
        const int k = AnalizaPojazduEco::PozycjaWSekcji(*s, &wiersz);
        // A lone row has nobody to be compared with, and n = 1 would also make the divisor below
        // zero.
        if (k < 0 || n < 2)
            return -1;
        // With 5 rows, the second one (k = 1) gets (5 - 1 - 1) * 10 / 4 = 7.5. The 10 comes before
        // the division and the divisor is a double, so the fraction is kept.
        return double(n - k - 1) * 10 / double(n - 1);
    }
    return -1;
}

// Builds one record for each parameter that has a value, in parameter order and not yet sorted.
// The list is empty when the row has no values, and the functions that choose from it handle that
// case.
TListaZalecen Kandydaci(const TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz)
{
    TListaZalecen lista;
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
        const TParametrEco &p = wiersz.Parametr(k);
        // A parameter without a value is left out altogether. Kept in, it would compete by its
        // points and could be praised or criticised with no data behind it.
        if (p.Wartosc == TParametrEco::kBrak)
            continue;
        TRekZalecenia z;
        z.Parametr = k;
        z.Punkty = p.Punkty;
        z.OcenaMiejsca = ObliczOceneMiejsca(d, wiersz, k);
        z.Waga = WagaZalecenia(z.Punkty, z.OcenaMiejsca);
        lista.push_back(z);
    }
    return lista;
}

// Selection sort by ascending weight, in place. It is deterministic but not stable: weights A = 5,
// B = 5, C = 2 end as C, B, A, since C is swapped with A. WybierzDoPoprawy goes by position, so a
// different sorting method could change which of several equal candidates is picked.
void SortujZalecenia(TListaZalecen &lista)
{
    for (std::size_t i = 0; i < lista.size(); ++i) {
        std::size_t najmniejszy = i;
        for (std::size_t j = i + 1; j < lista.size(); ++j)
            if (lista[j].Waga < lista[najmniejszy].Waga)
                najmniejszy = j;
        if (najmniejszy != i)
            std::swap(lista[i], lista[najmniejszy]);
    }
}

// Finds the heaviest candidate, and among equal weights the one nearest the front, because only a
// strictly larger weight replaces the current one. For weights 2, 6, 6 that is the second record,
// so taking the last element instead would change the result. On an empty list it returns false
// and leaves the output argument untouched.
bool NajlepszeZalecenie(const TListaZalecen &posortowane, TRekZalecenia &najlepsze)
{
    if (posortowane.empty())
        return false;
    const TRekZalecenia *w = &posortowane.front();
    for (const TRekZalecenia &z : posortowane)
        if (z.Waga > w->Waga)
            w = &z;
    najlepsze = *w;
    return true;
}

// Chooses what to criticise from a list that must already be sorted by ascending weight. The two
// lightest records qualify below 5 and the third only below 2, so at most three are returned:
// weights 1.5, 4.2, 4.8 keep the first two. The result is never empty, which means a row with good
// scores throughout still gets its weakest parameter.
TListaZalecen WybierzDoPoprawy(const TListaZalecen &posortowane)
{
    TListaZalecen wybrane;
    int licznik = 0;
    for (const TRekZalecenia &z : posortowane) {
        // Counts the position in the sorted list, including records that are turned down, so the
        // limits apply to the rank and not to the number already chosen.
        ++licznik;
        const bool zostaje
                = z.Waga <= 7 && ((licznik <= 2 && z.Waga < 5) || (licznik == 3 && z.Waga < 2));
        if (zostaje)
            wybrane.push_back(z);
    }
    // When no weight was low enough, as with 6, 7, 9, the lightest record (6) is taken anyway. An
    // empty input gives a default record instead of reading the front of an empty list.
    if (wybrane.empty())
        wybrane.push_back(posortowane.empty() ? TRekZalecenia{} : posortowane.front());
    return wybrane;
}

// Mild wording is for a row whose own points are acceptable but which stands low in its group: 3
// points with place score 2.5 are mild, while 2 points, or place score 4, get the full wording. A
// row without a place has -1, which is below 3, so there the points alone decide.
bool ZalecenieLagodne(const TRekZalecenia &z)
{
    return z.Punkty >= 3 && z.OcenaMiejsca < 3;
}

// Looks up one variant and returns its lines with the group's noun put in. An argument out of
// range gives an empty list, which callers can append without a check.
QStringList TekstyZalecenia(int k, TPrzypadekZalecenia przypadek, int wariant,
                            const QString &nazwaGrupy)
{
    // The enum value is used directly as a table index, so its order has to stay that of the
    // table: high praise, praise, mild improvement, improvement.
    const int c = int(przypadek);
    if (k < 1 || k > TRekWybPojazd::kParametry || c < 0 || c > 3 || wariant < 0
        || wariant >= kWariantow)
        return {};
    QStringList linie;
    // Variants with fewer than three lines leave the remaining pointers null, and these must be
    // skipped before the conversion. The noun goes in by plain replacement, so lines without the
    // marker pass through unchanged, whereas QString::arg would warn about them.
    for (const char *t : kTekstyZalecenEco[k - 1][c][wariant])
        if (t)
            linie << QString::fromUtf8(t).replace(QLatin1String("%1"), nazwaGrupy);
    return linie;
}

// Composes the whole text: praise for the best parameter first, then the improvements from the
// lightest weight up. The hook is called once for each text actually used, in that order, so a
// hook returning a fixed sequence gives repeatable output.
QStringList LinieZalecen(const TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz,
                         const std::function<int()> &losuj)
{
    // A row with too little data gets this single message and no praise or criticism; the hook is
    // not called. A row exactly at the minimum is still assessed.
    if (wiersz.ProcentDanych < AnalizaPojazduEco::kMinimumDanych)
        return {QStringLiteral("Niski procent danych (") + QString::number(wiersz.ProcentDanych)
                + QStringLiteral("), nie można wyznaczyć ecodrivingu")};

    // a hook that strays outside 0..2 still picks one of the three
    auto wariant = [&losuj] {
        // An empty hook means the first variant. The remainder of a negative number is negative in
        // C++, hence the addition and second remainder: with three variants, -1 becomes -1 + 3 =
        // 2, and 4 becomes 1.
        const int v = losuj ? losuj() : 0;
        return (v % kWariantow + kWariantow) % kWariantow;
    };
    TListaZalecen kandydaci = Kandydaci(d, wiersz);
    SortujZalecenia(kandydaci);

    QStringList linie;
    TRekZalecenia najlepsze;
    if (NajlepszeZalecenie(kandydaci, najlepsze)) {
        // Parameters 6 and 9 ask for a higher place before the stronger praise. The comparison is
        // strict: third of 11 rows scores (11 - 2 - 1) * 10 / 10 = 8 and gets ordinary praise.
        // Second scores 9, enough for the stronger text except in parameters 6 and 9. A row
        // without a place (-1) always gets the ordinary one.
        const double prog = najlepsze.Parametr == 6 || najlepsze.Parametr == 9 ? 9 : 8;
        const TPrzypadekZalecenia c = najlepsze.OcenaMiejsca > prog
                                              ? TPrzypadekZalecenia::PochwalaWysoka
                                              : TPrzypadekZalecenia::Pochwala;
        linie << TekstyZalecenia(najlepsze.Parametr, c, wariant(), d.NazwaGrupy);
    }

    const TListaZalecen poprawa = WybierzDoPoprawy(kandydaci);
    for (std::size_t i = 0; i < poprawa.size(); ++i) {
        // An empty line separates the improvements from one another, with none between the praise
        // and the first of them. It is added before the tests below, so it stays even when the
        // entry yields no text.
        if (i > 0)
            linie << QString();
        const TRekZalecenia &z = poprawa[i];
        // Number 0 names no parameter, so there is nothing to say. The lookup would return no
        // lines for it either, but a variant would already have been drawn from the hook.
        if (z.Parametr == 0)
            continue;
        if (!ZalecenieLagodne(z)) {
            linie << TekstyZalecenia(z.Parametr, TPrzypadekZalecenia::Poprawa, wariant(),
                                     d.NazwaGrupy);
            continue;
        }
        // the speed parameters leave mild advice to the rows at the very bottom of the group
        if ((z.Parametr == 5 || z.Parametr == 6) && z.OcenaMiejsca >= 0.5)
            continue;
        // For parameters 5 and 6 this is reached only with a place score under 0.5. The last row
        // has 0 and the last but one 10 / (n - 1), so in a group of up to 21 rows only the last
        // row qualifies. A row without a place (-1) passes as well.
        linie << TekstyZalecenia(z.Parametr, TPrzypadekZalecenia::PoprawaLagodna, wariant(),
                                 d.NazwaGrupy);
    }
    return linie;
}

// Composes the lines once and uses the same list for the picture and for the stored copy.
// Composing them a second time could draw other variants, and the stored text would no longer
// match what was painted.
void UtworzZalecenia(TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz)
{
    const QStringList linie = LinieZalecen(d, wiersz, d.LosujWariant);
    RysujZalecenia(d, linie);
    d.BlokZalecen.Linie = linie;
}

void RysujZalecenia(QPainter &p, const QStringList &linie)
{
    // The whole device is cleared first, because the picture is reused and a shorter list would
    // otherwise leave lines of the previous row visible.
    p.fillRect(QRect(0, 0, p.device()->width(), p.device()->height()), Qt::white);
    p.setPen(Qt::black);
    p.setFont(czcionkaZalecen(16, true));
    tekstZalecenia(p, 1, 1, QStringLiteral("Zalecenia:"));
    p.setFont(czcionkaZalecen(14, false));
    // Each entry takes one fixed row, and an empty string still uses up its row, which is what
    // makes the separators visible as gaps. Text drawn at a point is not wrapped, so long advice
    // has to be split into lines in the table.
    for (int i = 0; i < linie.size(); ++i)
        tekstZalecenia(p, 1, kGoraPierwszejLinii + kOdstepLinii * i, linie[i]);
}

// Paints into the report's own block, creating its place and picture when needed. The block is
// placed below what has been laid out so far, so the first call has to come at the moment when the
// advice is due in the vertical order.
void RysujZalecenia(TRaportEcoDriving3Dane &d, const QStringList &linie)
{
    TBlokZalecenEco &b = d.BlokZalecen;
    // The position is reserved only once. Without the flag, each further row shown would push
    // NastepnaPozycja down by another block height plus the 10 pixel gap.
    if (!b.Utworzony) {
        b.Utworzony = true;
        b.Gora = d.NastepnaPozycja;
        d.NastepnaPozycja += TBlokZalecenEco::kWysokosc + 10;
    }
    // Checked separately from the flag, so a picture that has been dropped is made anew while the
    // block keeps its place.
    if (b.Obraz.isNull())
        b.Obraz = PodsumowanieEco::NowyObraz(
                {TBlokZalecenEco::kSzerokosc, TBlokZalecenEco::kWysokosc});
    QPainter p(&b.Obraz);
    RysujZalecenia(p, linie);
}

// Returns a hook that gives a uniformly random variant index from 0 to kWariantow - 1. The
// generator is seeded once, here, and held by a shared pointer: copies of the std::function then
// continue one common sequence, where a generator held by value would make each copy repeat the
// same numbers. The generator has no lock, so copies must not be called from several threads at
// once.
std::function<int()> LosowanieWariantu()
{
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    return [generator] {
        return std::uniform_int_distribution<int>(0, kWariantow - 1)(*generator);
    };
}

} // namespace ZaleceniaEco
