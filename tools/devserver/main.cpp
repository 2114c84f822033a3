// velmar-devserver: the stand-in game server and asset host over HTTPS on 127.0.0.1,
// with a certificate from a CA made fresh at every start.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <unistd.h>

#include "DevServer.h"
#include "velmar/BuildSettings.h"

using namespace velmar::devserver;

namespace {

// Goes to stdout for --help and to stderr after a usage error. The option chain in main is written
// separately, so a new option has to be added in both places.
const char* kUsage =
    "usage: velmar-devserver [options]\n"
    "  --port N               port; 0 picks a free one (0)\n"
    "  --assets DIR           folder the asset host serves\n"
    "  --state FILE           keep the players in FILE across runs\n"
    "  --ready-file FILE      when ready, write \"port=N\" and \"ca=PATH\" lines to FILE\n"
    "  --fault M[@N]=FAULT     make method M fail (after N normal answers); repeatable.\n"
    "                         FAULT: err:N[:text] err-zero html500 not-json null-body false-body\n"
    "                         empty:<null|false|0|\"\"|absent> omit:k1,k2 post:k=v stall slow:MS drop\n"
    "                         deep[:N] huge:BYTES trickle[:MS] late-card[:MS]\n"
    "                         odd game answers: fraction:KEY overflow:KEY lines-over-win\n"
    "                         star-reward:<lines|coins|keys>=N unawarded-freespins row-contradicts (bonus)\n"
    "  --asset-fault P=FAULT   serve asset path P badly: no-length fail stall truncate drop slow:MS\n"
    "                         redirect:HOST:PORT\n"
    "  --slow-assets MS       serve every asset spread over MS milliseconds\n"
    "  --app-id ID            the application id to accept (the build's)\n"
    "  --client-key KEY       the client key to accept (the build's)\n"
    "  --need-update          \"getStartSettings\" asks for an update\n"
    "  --no-guest             \"getStartSettings\" offers no guest entry\n"
    "  --start-credits N      coins of a new player (10000)\n"
    "  --seed N               seed of the spin, bonus and double-up outcomes\n"
    "  --no-social-cast       no cast of social players; new players find nothing waiting\n"
    "  --social-users FILE    the social stand-in's profile file ({\"me\", \"friends\"}): the\n"
    "                         accounts \"import\" may merge a guest into\n"
    "  --store-key FILE       the app store's public key (PEM) that signs receipts\n"
    "  --offer-wall-ledger FILE  the offer-wall stand-in's ledger (its VELMAR_OFFER_WALL_LEDGER):\n"
    "                         the points earned there are credited once each\n"
    "  --no-short-offers      \"getSpecialOffer\" offers no packs at any moment\n"
    "  --quiet                no request log\n"
    "Environment: VELMAR_DEVSERVER_FAULTS=\"M=FAULT;M=FAULT\" adds method faults.\n";

// Exits with 2, which tells a wrong command line apart from the 1 that main returns when loading
// or starting fails. Because it does not return, callers can use it in the middle of an expression
// or a check without handling what follows.
[[noreturn]] void usageError(const std::string& why) {
    std::fprintf(stderr, "velmar-devserver: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

// Writes a neighbouring ".tmp" file and renames it over the target. A script polling for the file
// thus sees either nothing new or the complete text, never half of it. Keeping both in one folder
// keeps the rename within one file system.
bool writeReadyFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed explicitly because the destructor would swallow a write error, such as a full
        // disk. The scope closes the stream before the rename.
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::uint32_t number(const std::string& opt, const char* text) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    // Refuses an empty text, trailing characters ("12x" stops at the x) and values beyond 32 bits.
    // Where unsigned long has 64 bits, "-1" wraps to a huge value and is refused by the same range
    // test.
    if (!*text || *end || v > 0xffffffffUL) usageError(opt + " needs a number");
    return static_cast<std::uint32_t>(v);
}

}  // namespace

int main(int argc, char** argv) {
    DevServerOptions options;
    options.log = true;
    options.game.socialCast = true;
    // The build's own id and key are set before the options are parsed, so --app-id and
    // --client-key simply overwrite them.
    options.game.appId = velmar::build::kApplicationId;
    options.game.clientKey = velmar::build::kClientKey;
    std::string readyFile;
    // Faults are kept as text while parsing, since the server objects that interpret them do not
    // exist yet.
    std::vector<std::string> faults, assetFaults;
    bool shortOffers = true;
    std::uint32_t slowAssets = 0;

    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. Call it once per option: a second call would consume another argument.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usageError(opt + " needs a value");
            return argv[++i];
        };
        if (opt == "--help" || opt == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (opt == "--port") {
            const auto p = number(opt, value());
            // number() lets through anything up to 32 bits, so the port limit needs its own test.
            if (p > 65535) usageError("--port out of range");
            options.port = static_cast<int>(p);
        } else if (opt == "--assets") options.assetRoot = value();
        else if (opt == "--state") options.game.stateFile = value();
        else if (opt == "--ready-file") readyFile = value();
        else if (opt == "--fault") faults.emplace_back(value());
        else if (opt == "--asset-fault") assetFaults.emplace_back(value());
        else if (opt == "--slow-assets") slowAssets = number(opt, value());
        else if (opt == "--app-id") options.game.appId = value();
        else if (opt == "--client-key") options.game.clientKey = value();
        else if (opt == "--start-credits") options.game.startCredits = number(opt, value());
        else if (opt == "--seed") options.game.spinSeed = number(opt, value());
        else if (opt == "--need-update") options.game.needUpdate = true;
        else if (opt == "--no-guest") options.game.demoAvailable = 0;
        else if (opt == "--no-social-cast") options.game.socialCast = false;
        else if (opt == "--social-users") {
            if (auto failed = loadSocialUsers(value(), options.game.socialUsers)) usageError(*failed);
        } else if (opt == "--store-key") {
            std::ifstream in(value());
            options.game.storePublicKey.assign(std::istreambuf_iterator<char>(in), {});
            // A key that cannot be read ends the start here, whereas leaving the option out only
            // brings the warning below.
            if (!storeKeyReadable(options.game.storePublicKey)) usageError("--store-key names no readable PEM public key");
        } else if (opt == "--offer-wall-ledger") options.game.offerWallLedger = value();
        else if (opt == "--no-short-offers") shortOffers = false;
        else if (opt == "--quiet") options.log = false;
        else usageError("unknown option " + opt);
    }
    if (options.game.storePublicKey.empty())
        std::fprintf(stderr, "velmar-devserver: no --store-key: every store receipt is answered invalid\n");
    if (shortOffers)
        for (const char* moment : {"lockedSlot", "outOfMoney"}) options.game.specialOffers[moment] = shortOfferPacks();
    if (const char* env = std::getenv("VELMAR_DEVSERVER_FAULTS")) {
        // Splits at semicolons and skips empty pieces: "A=drop;;B=stall" adds "A=drop" and
        // "B=stall". They join the list after the command line's faults.
        std::string_view rest = env;
        while (!rest.empty()) {
            const auto semi = rest.find(';');
            if (auto one = rest.substr(0, semi); !one.empty()) faults.emplace_back(one);
            // The last piece has no semicolon; emptying rest is then what ends the loop, because
            // npos + 1 would wrap to 0 and start over with the same text.
            rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        }
    }
    // Only a warning, so the folder may still be created after the start.
    if (!options.assetRoot.empty() && !std::filesystem::is_directory(options.assetRoot))
        std::fprintf(stderr, "velmar-devserver: asset folder %s does not exist (yet); assets answer 404\n",
                     options.assetRoot.c_str());

    // Signals are taken by sigwait below; the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Has to happen before the DevServer is built. A thread started without the mask could take
    // SIGTERM with its default action, which ends the process without reaching server.stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; ignored, the
    // write just fails with an error.
    std::signal(SIGPIPE, SIG_IGN);

    DevServer server(options);
    // The saved players are loaded before start(), so no request can be answered from an empty
    // state.
    if (auto failed = server.game().loadState()) {
        std::fprintf(stderr, "velmar-devserver: %s\n", failed->c_str());
        return 1;
    }
    std::string why;
    // The fault texts are first checked here, so a mistyped one still ends with the usage text and
    // exit code 2, before the port opens.
    for (auto& f : faults)
        if (!server.game().locked([&](GameServer& g) { return g.faults().setFromText(f, &why); })) usageError(why);
    for (auto& f : assetFaults)
        if (!server.assets().setFaultFromText(f, &why)) usageError(why);
    // 0 doubles as "not given", so --slow-assets 0 changes nothing.
    if (slowAssets > 0) server.assets().setDefaultFault({AssetFault::Kind::Slow, slowAssets, {}});

    if (auto failed = server.start()) {
        std::fprintf(stderr, "velmar-devserver: %s\n", failed->c_str());
        return 1;
    }
    // Built after start(), because with port 0 the real number is known only once the server is
    // bound.
    const std::string ready = "port=" + std::to_string(server.port()) + "\nca=" + server.caFile().string() + "\n";
    std::fputs(ready.c_str(), stdout);
    // Output to a pipe is buffered in blocks and the process is about to sleep, so without the
    // flush a waiting parent would not see the port.
    std::fflush(stdout);
    if (!readyFile.empty() && !writeReadyFile(readyFile, ready)) {
        std::fprintf(stderr, "velmar-devserver: cannot write %s\n", readyFile.c_str());
        return 1;
    }

    int sig = 0;
    // Sleeps until one of the three blocked signals arrives. Each of them leads to the same
    // orderly stop and exit code 0.
    sigwait(&stopSignals, &sig);
    server.stop();
    return 0;
}
