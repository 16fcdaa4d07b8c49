#pragma once

#include <QString>

#include <array>

// The fixed table of country names indexed by the country index (CKR) that events and summaries
// carry: 72 entries of at most 32 characters, entry 0 empty. The table lists Algeria twice (8
// "Algeria", 9 "Algieria"); both stay, since stored indexes point at either. The pivot tables,
// the older eco report and the per-diem reports name countries from it.
namespace NazwyKrajow {

inline constexpr int kLiczba = 72;

// UTF-8 texts.
inline constexpr std::array<const char *, kLiczba> kNazwy = {
        "",
        "Maroko",
        "Hiszpania",
        "Gibraltar",
        "Portugalia",
        "Francja",
        "Wielka Brytania",
        "Irlandia",
        "Algeria",
        "Algieria",
        "Andora",
        "Włochy",
        "Szwajcaria",
        "Niemcy",
        "Luksemburg",
        "Belgia",
        "Holandia",
        "Tunezja",
        "Libia",
        "Monako",
        "San Marino",
        "Grenlandia",
        "Austria",
        "Liechtenstein",
        "Czechy",
        "Dania",
        "Szwecja",
        "Malta",
        "Albania",
        "Czarnogóra",
        "Chorwacja",
        "Bośnia i Hercegowina",
        "Serbia",
        "Słowenia",
        "Węgry",
        "Słowacja",
        "Polska",
        "Grecja",
        "Macedonia",
        "Bułgaria",
        "Rumunia",
        "Ukraina",
        "Białoruś",
        "Litwa",
        "Rosja",
        "Turcja",
        "Mołdawia",
        "Łotwa",
        "Izrael",
        "Autonomia Palestyńska",
        "Jordania",
        "Syria",
        "Liban",
        "Cypr",
        "Estonia",
        "Finlandia",
        "Irak",
        "Gruzja",
        "Iran",
        "Azerbejdzan",
        "Armenia",
        "Kazachstan",
        "Turkmenistan",
        "Mongolia",
        "Chiny",
        "Afganistan",
        "Uzbekistan",
        "Pakistan",
        "Tadzykistan",
        "Kirgistan",
        "Indie",
        "Norwegia",
};

// The entry of an index; empty outside 0..71 (and for 0).
inline QString Nazwa(int index)
{
    return index >= 0 && index < kLiczba ? QString::fromUtf8(kNazwy[std::size_t(index)])
                                         : QString();
}

} // namespace NazwyKrajow
