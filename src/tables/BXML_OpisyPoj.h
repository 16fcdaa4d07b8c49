#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// The description of a vehicle typed in the vehicle editor, shared with the server (kind 14).
struct TRekOpisyPoj : TRekNaglowekXML
{
    std::int32_t GRP = 0; // taken when a block carries it; never written
    QString S_NZ;         // name, 64
    QString S_RJ;         // registration, 64
    std::array<QString, 4> S_K; // S_K1..S_K4, 64 each
    QString S_MR;         // make, 64
    QString S_KL;         // colour, 64
    std::int32_t I_IT = 0; // the identifier typed in the editor
    bool Widziany = false; // during an import: the server still has it
};

// "OpisyPoj.xml", tag "POJAZD", kind 14, sorted by SN.
class TOBXML_OpisyPoj : public velmo::SyncedTable<TRekOpisyPoj>
{
public:
    explicit TOBXML_OpisyPoj(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kTekst = 64;

    void InicjujRekord(TRekOpisyPoj &r) const;
    std::unique_ptr<TRekOpisyPoj> NowyRekord() const;
    static void KopiujRekord(TRekOpisyPoj &target, const TRekOpisyPoj &source) { target = source; }

    bool WczytajNajnowsze();
    bool UsunStarszeIZapisz();
    // Frees every description whose vehicle has a description of a later DATA.
    void UsunStarsze();
    TRekOpisyPoj *OpisPojazdu(std::int32_t sn) const;

    int WyslijNaSerwer(const std::vector<TRekOpisyPoj *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;

    static bool Porownaj(const TRekOpisyPoj &a, const TRekOpisyPoj &b) { return a.SN < b.SN; }

protected:
    void zapiszRekord(const TRekOpisyPoj &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekOpisyPoj> czytajRekord(velmo::LinieBloku block) const override;
    void przejmij(TRekOpisyPoj &local, TRekOpisyPoj &&server) override
    {
        const bool seen = local.Widziany; // the import's own mark, not a field of the server's
        local = std::move(server);
        local.Widziany = seen;
    }
};
