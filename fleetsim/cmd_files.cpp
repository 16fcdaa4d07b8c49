// Prepared files: PrzeslijObszary2 prepares the compressed file of the account's areas and names
// it, TransPlikCzyJest tells whether it is ready (210 not yet, 200 ready), TransPlikBin hands it
// out (the body is the zlib stream of the OBSZAR blocks).
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

namespace fleetsim {

namespace {

constexpr int kNotReady = 210;

Answer prepareAreas(CommandContext &ctx)
{
    // the index of a partial file is accepted and the whole set prepared: the client merges
    // what it gets
    const AccountTables t = ctx.backend.tables().snapshot(ctx.account->login);
    TagWriter blocks;
    for (const auto &[id, lines] : t.areas) {
        blocks.open("OBSZAR");
        for (const std::string &l : lines)
            blocks.line(l);
        blocks.close("OBSZAR");
    }
    const std::string name = ctx.backend.preparedFiles().add(
            ctx.account->login, deflateBytes(blocks.text()), ctx.backend.preparedFileNotReady());
    TagWriter w;
    w.field("PLIK", name);
    Answer a;
    a.body = w.take();
    a.note = name + ", " + std::to_string(t.areas.size()) + " obszarów";
    return a;
}

std::string fileName(CommandContext &ctx)
{
    const std::string name = ctx.text("PLIK");
    if (name.empty())
        throw BadRequest{"Brak parametru PLIK"};
    return name;
}

Answer unknownFile(const std::string &name)
{
    return Answer::error(status::BadParameter, "Nieznany plik " + fromCp1250(name));
}

Answer fileReady(CommandContext &ctx)
{
    const std::string name = fileName(ctx);
    switch (ctx.backend.preparedFiles().poll(ctx.account->login, name)) {
    case PreparedFiles::State::Unknown:
        return unknownFile(name);
    case PreparedFiles::State::NotReady: {
        Answer a;
        a.status = kNotReady;
        a.note = "jeszcze nie gotowy";
        return a;
    }
    case PreparedFiles::State::Ready:
        break;
    }
    return Answer{};
}

Answer fileBytes(CommandContext &ctx)
{
    const std::string name = fileName(ctx);
    const std::optional<std::string> bytes
            = ctx.backend.preparedFiles().bytes(ctx.account->login, name);
    if (!bytes)
        return unknownFile(name);
    Answer a;
    a.body = *bytes;
    a.note = std::to_string(bytes->size()) + " bajtów";
    return a;
}

} // namespace

void registerFileCommands(CommandTable &table)
{
    table.add("PrzeslijObszary2", prepareAreas);
    table.add("TransPlikCzyJest", fileReady);
    table.add("TransPlikBin", fileBytes);
}

} // namespace fleetsim
