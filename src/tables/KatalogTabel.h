#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Every table built on the table base: its class, its file in the table folder, its record tag
// and its kind, the number sent as TYP in the table's server requests (0: the table takes no part
// in the generic export and import, and its server operations return 0 at once). Kind 13 is used
// by no table; 9001 lies outside the 32 change stamps of the server.
namespace velmo {

struct TOpisTabeli
{
    std::string_view klasa;
    std::string_view plik;
    std::string_view znacznik;
    std::int32_t typ;
};

inline constexpr std::array<TOpisTabeli, 35> kKatalogTabel{{
    {"TOBXML_FakTank", "FakTank.xml", "FAKTANK", 1},
    {"TOBXML_StrefyPobytu", "StrefyPobytu.xml", "STRFPB", 2},
    {"TOBXML_PlanyTras", "PlanyTras.xml", "PLANTRASY", 3},
    {"TOBXML_KalendTras", "KalendTras.xml", "KALENDTRASY", 4},
    {"TOBXML_GrafikPoj", "GrafikPoj.xml", "GRAFIKP", 5},
    {"TOBXML_Kierowcy", "Kierowcy.xml", "KIEROWCA", 6},
    {"TOBXML_NotkiPoj", "NotkiPoj.xml", "NOTKIPOJ", 7},
    {"TOBXML_OpcjeExpImp", "OpcjeExpImp.xml", "OpExpImp", 8},
    {"TOBXML_Zlec24_Trasy", "Zlec24Trasy.xml", "ZLEC24TR", 9},
    {"TOBXML_Zlec24_Zlec", "Zlec24Zlec.xml", "ZLEC24ZLC", 10},
    {"TOBXML_DzienSpec", "DniSpec.xml", "DZIENSPC", 11},
    {"TOBXML_Korytarze", "Korytarze.xml", "KORYTARZ", 12},
    {"TOBXML_OpisyPoj", "OpisyPoj.xml", "POJAZD", 14},
    {"TOBXML_SzablonySJ", "SzablonySJ.xml", "SZBSJ", 15},
    {"TOBXML_EwidencjaKodow", "EwidencjaKodow.xml", "EWIDKOD", 16},
    {"TOBXML_WejsciaWirtualne", "WeWirtual.xml", "WEWIRT", 17},
    {"TOBXML_KierowcyKoszty", "KierowcyKoszty.xml", "KIEROWCA_KOSZT", 18},
    {"TOQarn_BXML_Aktywnosc", "BazaAktywnosci.xml", "AKTYWNOSC", 19},
    {"TOBXML_Komponenty", "Komponenty.xml", "KOMPONENT", 20},
    {"TOBXML_EcodrivOpcje", "EcodrivOpcje.xml", "EcodrivOp", 21},
    {"TOBXML_Klienci", "Klienci.xml", "KLIENT", 22},
    {"TOQarn_BXML_KompRolnicze", "BazaKomp_temp2.xml", "BAZAKOMP", 23},
    {"TOQarn_BXML_Dzialania", "BazaDzialan.xml", "DZIALANIE", 24},
    {"TOQarn_BXML_CenaPaliwaRolnicze", "CenyPaliwaRolnicze.xml", "CENYPALIW_ROLN", 25},
    {"TOBXML_Ovrum_Zlec", "OvrumZlec1.xml", "OVRZLC1", 9001},
    {"TOBXML_Pojazdy", "Pojazdy.xml", "POJAZD", 0},
    {"TOBXML_OkresyZ", "OkresyZ.xml", "OKRES", 0},
    {"TOBXML_Obszary", "Obszary.xml", "OBSZAR", 0},
    {"TOBXML_SygnalyPoj", "SygnalyPoj.xml", "SYGNALP", 0},
    {"TOBXML_Adresy", "Adresy.xml", "ADRES", 0},
    {"TOBXML_SzablonyOpcji", "SzablonyOpcji.xml", "SZABLON", 0},
    {"TOBXML_SMS", "SMSy.xml", "SMS", 0},
    {"TOBXML_SzabSMS", "SzabSMS.xml", "SZSMS", 0},
    {"TOBXML_KomRQ1", "KomRQ1.xml", "RQK", 0},
    {"TOBXML_EVPrzedz", "EVPrzedz.xml", "EVP", 0},
}};

// The kinds that take part in the generic exchange have a change stamp on the server (1..32).
constexpr bool maZnacznikZmian(std::int32_t typ)
{
    return typ >= 1 && typ <= 32;
}

} // namespace velmo
