#include "cli/command_line.h"

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/terminal_output.h"

#include "core/platform/code_page.h"
#include "core/platform/terminal.h"
#include "core/texts.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace marquell::cli {

namespace {

using Command = std::function<int(Workspace&)>;

std::string Text(std::string_view text) { return std::string(text); }

// The option or argument that the parser's account begins with, up to the separator.
std::string_view NameBefore(std::string_view account, std::string_view separator) {
  const std::size_t end = account.find(separator);
  return end == std::string_view::npos ? std::string_view() : account.substr(0, end);
}

// The parser's account of a command line that it did not take, in the tool's words for the
// mistakes that these commands allow: an argument not expected, one missing, a value missing or
// given twice, two that exclude each other, a value for a flag. Any other account is the
// parser's own.
std::string ParserAccount(const CLI::ParseError& error, const CLI::App& app) {
  const std::string account = error.what();
  // The parser lists them from the back, where it took them from; the app keeps them in order.
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    std::string arguments;
    for (const std::string& argument : app.remaining(true)) {
      if (!arguments.empty()) arguments += ' ';
      arguments += argument;
    }
    return texts::UnexpectedArguments(arguments);
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) && account.ends_with(" is required")) {
    return texts::MissingArgument(NameBefore(account, " is required"));
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
    constexpr std::string_view kExcludes = " excludes ";
    const std::string_view first = NameBefore(account, kExcludes);
    if (!first.empty()) {
      return texts::ExcludedTogether(
          first, std::string_view(account).substr(first.size() + kExcludes.size()));
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    const std::string_view name = NameBefore(account, ": ");
    if (!name.empty() && account.ends_with(" missing")) return texts::MissingValue(name);
    if (!name.empty() && std::string_view(account).substr(name.size()).starts_with(": At Most ")) {
      return texts::GivenTwice(name);
    }
    constexpr std::string_view kOverride = " was given a disallowed flag override";
    if (account.ends_with(kOverride)) {
      // The parser names the flag without its dashes here.
      return texts::NoValueTaken("--" + account.substr(0, account.size() - kOverride.size()));
    }
  }
  constexpr std::string_view kNotConverted = "Could not convert: ";
  if (dynamic_cast<const CLI::ConversionError*>(&error) && account.starts_with(kNotConverted)) {
    const std::string_view name =
        NameBefore(std::string_view(account).substr(kNotConverted.size()), " = ");
    if (!name.empty()) return texts::NoValueTaken(name);
  }
  return account;
}

// The command's status, or failure where its output did not all go out.
int OutputStatus(int status) {
  if (platform::OutputWritten()) return status;
  Tell(texts::kOutputNotWritten);
  return kFailed;
}

void UseTheToolsWords(CLI::App& app) {
  auto formatter = std::make_shared<CLI::Formatter>();
  formatter->label("Usage", Text(texts::kUsageLabel));
  formatter->label("OPTIONS", Text(texts::kOptionsLabel));
  formatter->label("SUBCOMMAND", Text(texts::kCommandLabel));
  formatter->label("SUBCOMMANDS", Text(texts::kCommandLabel));
  formatter->label("Positionals", Text(texts::kArgumentsGroup));
  // The usage line shows which arguments are needed; a mark after each would only crowd them.
  formatter->label("REQUIRED", "");
  formatter->label("Excludes", Text(texts::kExcludesLabel));
  formatter->column_width(24);
  app.formatter(formatter);
  // A flag takes no value: CLI11 would read --dry-run=no as a run that writes.
  app.option_defaults()->group(Text(texts::kOptionsGroup))->disable_flag_override();
  app.set_help_flag("-h,--help", Text(texts::kHelpOption));
}

// The help of a command ends with the program's options that it takes too.
CLI::App* AddCommand(CLI::App& parent, std::string name, std::string_view description,
                     std::string_view optionsToo = texts::kProgramOptionsToo) {
  CLI::App* command = parent.add_subcommand(std::move(name), Text(description));
  command->group(Text(texts::kCommandsGroup));
  command->get_help_ptr()->group(Text(texts::kOptionsGroup));
  command->footer(Text(optionsToo) + "\n" + Text(texts::kExitStatuses));
  return command;
}

// The seed of plain decimal digits; nothing for any other text. CLI11's own reading would take
// "-1" and a number too large for the largest seed, and "010" for 8.
std::optional<std::uint64_t> SeedOf(std::string_view text) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return seed;
}

// --seed N, read into seed.
void AddSeedOption(CLI::App& command, std::optional<std::uint64_t>& seed) {
  command
      .add_option_function<std::string>(
          "--seed", [&seed](const std::string& text) { seed = SeedOf(text); },
          Text(texts::kSeedOption))
      ->check(CLI::Validator(
          [](const std::string& text) {
            return SeedOf(text) ? std::string() : Text(texts::kSeedNotANumber);
          },
          ""))
      ->type_name("N");
}

const std::map<std::string, OfficialEdition> kEditions = {{"online", OfficialEdition::Online},
                                                          {"retail", OfficialEdition::Retail}};

// --official online|retail, read into edition.
void AddOfficialOption(CLI::App& command, std::string_view description,
                       std::optional<OfficialEdition>& edition) {
  command
      .add_option_function<std::string>(
          "--official", [&edition](const std::string& name) { edition = kEditions.at(name); },
          Text(description))
      ->check(CLI::Validator(
          [](const std::string& name) {
            return kEditions.contains(name) ? std::string() : Text(texts::kEditionNotKnown);
          },
          ""))
      ->type_name("online|retail");
}

struct Arguments {
  GlobalOptions global;
  std::optional<OfficialEdition> edition;
  bool reverse = false;
  std::optional<std::uint64_t> seed;
  bool all = false;
  std::vector<std::string> maps;
  std::string slot;
  std::string name;
};

void AddRotationCommands(CLI::App& app, Arguments& a, Command& run) {
  AddCommand(app, "list", texts::kListCommand)->callback([&] { run = RunList; });

  CLI::App* maps = AddCommand(app, "maps", texts::kMapsCommand);
  AddOfficialOption(*maps, texts::kOfficialOption, a.edition);
  maps->callback([&] { run = [&](Workspace& w) { return RunMaps(w, a.edition); }; });

  CLI::App* sort = AddCommand(app, "sort", texts::kSortCommand);
  sort->add_flag("--reverse", a.reverse, Text(texts::kReverseOption));
  sort->callback([&] { run = [&](Workspace& w) { return RunSort(w, a.reverse); }; });

  CLI::App* shuffle = AddCommand(app, "shuffle", texts::kShuffleCommand);
  AddSeedOption(*shuffle, a.seed);
  shuffle->callback([&] { run = [&](Workspace& w) { return RunShuffle(w, a.seed); }; });

  CLI::App* add = AddCommand(app, "add", texts::kAddCommand);
  CLI::Option* addMaps =
      add->add_option("MAP", a.maps, Text(texts::kAddMapsArgument))->type_name("");
  add->add_flag("--all", a.all, Text(texts::kAddAllOption))->excludes(addMaps);
  AddOfficialOption(*add, texts::kAddOfficialOption, a.edition);
  add->callback([&] {
    if (a.maps.empty() && !a.all) throw CLI::ValidationError(Text(texts::kAddNeedsMaps));
    run = [&](Workspace& w) { return RunAdd(w, a.maps, a.all, a.edition); };
  });

  CLI::App* remove = AddCommand(app, "remove", texts::kRemoveCommand);
  remove->add_option("MAP", a.maps, Text(texts::kRemoveMapsArgument))->type_name("")->required();
  remove->callback([&] { run = [&](Workspace& w) { return RunRemove(w, a.maps); }; });

  AddCommand(app, "clear", texts::kClearCommand)->callback([&] { run = RunClear; });
  AddCommand(app, "check", texts::kCheckCommand)->callback([&] { run = RunCheck; });
}

void AddPresetCommands(CLI::App& app, Arguments& a, Command& run) {
  AddCommand(app, "presets", texts::kPresetsCommand)->callback([&] { run = RunPresets; });

  CLI::App* preset =
      AddCommand(app, "preset", texts::kPresetCommand, texts::kProgramOptionsTooButForSettings);
  preset->require_subcommand(0, 1);
  const auto addSlotCommand = [&](std::string name, std::string_view description,
                                  std::string_view optionsToo = texts::kProgramOptionsToo) {
    CLI::App* command = AddCommand(*preset, std::move(name), description, optionsToo);
    command->add_option("N", a.slot, Text(texts::kSlotArgument))->type_name("")->required();
    return command;
  };
  addSlotCommand("show", texts::kPresetShowCommand)->callback([&] {
    run = [&](Workspace& w) { return RunPresetShow(w, a.slot); };
  });
  addSlotCommand("load", texts::kPresetLoadCommand)->callback([&] {
    run = [&](Workspace& w) { return RunPresetLoad(w, a.slot); };
  });
  CLI::App* save = addSlotCommand("save", texts::kPresetSaveCommand, texts::kInstallOptionToo);
  save->add_option("NAME", a.name, Text(texts::kPresetNameArgument))->type_name("")->required();
  save->callback([&] { run = [&](Workspace& w) { return RunPresetSave(w, a.slot, a.name); }; });
  addSlotCommand("clear", texts::kPresetClearCommand, texts::kInstallOptionToo)->callback([&] {
    run = [&](Workspace& w) { return RunPresetClear(w, a.slot); };
  });
}

}  // namespace

int RunCommandLine(std::vector<std::string> arguments) {
  CLI::App app(Text(texts::kCliDescription), "marquell-cli");
  UseTheToolsWords(app);
  app.footer(Text(texts::kCliFooter) + "\n" + Text(texts::kExitStatuses));
  // At most one command; none at all is told below, in the tool's words.
  app.require_subcommand(0, 1);
  // The options of the program may also follow the command: marquell-cli sort --dry-run.
  app.fallthrough();

  Arguments a;
  app.add_option("--install", a.global.install, Text(texts::kInstallOption))->type_name("DIR");
  app.add_flag("--dry-run", a.global.dryRun, Text(texts::kDryRunOption));
  Command run;
  AddRotationCommands(app, a, run);
  AddPresetCommands(app, a, run);

  // CLI11 takes the arguments from the back.
  std::reverse(arguments.begin(), arguments.end());
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    platform::WriteToTerminal(platform::TerminalStream::Output, app.help());
    return OutputStatus(kSucceeded);
  } catch (const CLI::ParseError& error) {
    Tell(texts::UsageError(ParserAccount(error, app)));
    return kFailed;
  }
  if (!run) {
    const bool preset = app.get_subcommand("preset")->parsed();
    const bool quoteInPath = a.global.install && a.global.install->find('"') != std::string::npos;
    Tell(texts::UsageError(preset        ? texts::kNoPresetCommand
                           : quoteInPath ? texts::kNoCommandAfterQuotedPath
                                         : texts::kNoCommand));
    return kFailed;
  }
  // Files of that code set would be read and written as UTF-8.
  if (const std::optional<std::string> missing = platform::CodePage::MissingLocale()) {
    Tell(texts::LocaleMissing(*missing));
    return kFailed;
  }
  Workspace workspace(std::move(a.global));
  return OutputStatus(run(workspace));
}

}  // namespace marquell::cli
