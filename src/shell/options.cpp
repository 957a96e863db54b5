// Settings from the configuration file and the command line, through one
// table of option descriptors.
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/memory.h"
#include "platform/dosfile.h"
#include "shell/options.h"
#include "session/edition.h"
#include "core/zel.h"

// Keeps a list as an array of pointers ended by a null one; a null list is an empty one. The
// item's pointer is stored, not its text, so the text must live as long as the list.
void AppendItemToList(char ***list, const char *item) {
  char **items = *list;
  if (!items) {
    items = static_cast<char **>(GetMemory(2 * sizeof(char *)));
    items[0] = const_cast<char *>(item);
    items[1] = nullptr;
  } else {
    int count = 0;
    while (items[count]) count++;
    // Room for the old items, the new one and the null pointer. The block may move, so the
    // caller's pointer is set again at the end.
    items = static_cast<char **>(ResizeMemory(items, (uint16_t)((count + 2) * sizeof(char *))));
    items[count] = const_cast<char *>(item);
    items[count + 1] = nullptr;
  }
  *list = items;
}

namespace {

// An option without a message for this state is set silently.
void PrintBooleanMessage(const OptDesc &opt, bool set) {
  const char *msg = set ? opt.msg_if_true : opt.msg_if_false;
  if (msg) printf("%s.\n", msg);
}

// Reads the value back through data_ptr, so it must be called after the store.
void PrintIntegerMessage(const OptDesc &opt) {
  if (opt.msg_if_true) printf("%s: %d.\n", opt.msg_if_true, *static_cast<int16_t *>(opt.data_ptr));
}

// The value is passed in because data_ptr of a list option points to an array, not to one text.
void PrintStringMessage(const OptDesc &opt, const char *value) {
  if (opt.msg_if_true) printf("%s: %s.\n", opt.msg_if_true, value);
}

// The 16-bit value of a decimal text, leading digits as atoi reads them.
int16_t DecimalValue(const char *text) { return (int16_t)atoi(text); }

}  // namespace

// Reading starts at argv[0], so the caller passes the arguments without the program's name. Texts
// are kept as pointers into argv, which must outlive the settings.
void ParseCommandLineOptions(int argc, char **argv) {
  const OptDesc *table = CurrentEdition->options;
  for (int n = 0; n < argc; n++) {
    const char *arg = argv[n];
    // The parsing relies on ProgError not returning: what follows each check takes it as passed.
    if (arg[0] != '-' && arg[0] != '+') ProgError("options must start with '-' or '+'");
    // Tested before the table, so an edition's own option of the same name is not reached with
    // '-'.
    if (strcmp(arg, "-?") == 0 || strcasecmp(arg, "-h") == 0 || strcasecmp(arg, "-help") == 0) {
      Usage(stdout);
      exit(0);
    }
    // The first match wins, in any case of letters. A short name may be null, but every entry
    // before OPT_NONE needs a long one.
    const OptDesc *opt = table;
    for (; opt->opt_type != OPT_NONE; opt++) {
      if ((opt->short_name && strcasecmp(arg + 1, opt->short_name) == 0) || strcasecmp(arg + 1, opt->long_name) == 0)
        break;
    }
    if (opt->opt_type == OPT_NONE) ProgError("invalid argument: \"%s\"", arg);

    switch (opt->opt_type) {
      case OPT_BOOLEAN: {
        // Only here does the sign matter: '-' turns the option on and '+' turns it off.
        bool set = arg[0] == '-';
        *static_cast<int16_t *>(opt->data_ptr) = set ? 1 : 0;
        PrintBooleanMessage(*opt, set);
        break;
      }
      case OPT_INTEGER:
        if (n + 1 >= argc) ProgError("missing argument after \"%s\"", arg);
        *static_cast<int16_t *>(opt->data_ptr) = DecimalValue(argv[++n]);
        PrintIntegerMessage(*opt);
        break;
      case OPT_STRING:
        if (n + 1 >= argc) ProgError("missing argument after \"%s\"", arg);
        *static_cast<char **>(opt->data_ptr) = argv[++n];
        PrintStringMessage(*opt, argv[n]);
        break;
      // Adds one value for each time the option is given.
      case OPT_STRINGACC:
        if (n + 1 >= argc) ProgError("missing argument after \"%s\"", arg);
        AppendItemToList(static_cast<char ***>(opt->data_ptr), argv[++n]);
        PrintStringMessage(*opt, argv[n]);
        break;
      case OPT_STRINGLIST:
        if (n + 1 >= argc) ProgError("missing argument after \"%s\"", arg);
        // Takes words up to the next one that starts with a sign: "-x a b -y" adds a and b, then
        // leaves -y to the outer loop. A value in such a list therefore cannot start with '-' or
        // '+'.
        while (n + 1 < argc && argv[n + 1][0] != '-' && argv[n + 1][0] != '+') {
          AppendItemToList(static_cast<char ***>(opt->data_ptr), argv[++n]);
          PrintStringMessage(*opt, argv[n]);
        }
        break;
      default: ProgError("unknown option type (BUG!)");
    }
  }
}

// A missing file is only a warning and leaves the settings as they are; a bad line in it is fatal.
void ParseConfigFileOptions(const char *filename) {
  FILE *file = I_OpenFile(filename, "r");
  if (!file) {
    printf("Warning: Configuration file not found (%s)\n", filename);
    return;
  }
  const OptDesc *table = CurrentEdition->options;
  char line[1024];
  while (fgets(line, sizeof line, file)) {
    // A comment needs its '#' in the first column. The length test drops empty lines, which hold
    // just the newline.
    if (line[0] == '#' || strlen(line) < 2) continue;
    size_t len = strlen(line);
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = '\0';

    // Splits the line in place: "  x = a b" gives the name "x" and the value "a b". Blanks after
    // the value are kept.
    char *p = line;
    while (isspace((unsigned char)*p)) p++;
    char *name = p;
    while (*p && *p != '=' && !isspace((unsigned char)*p)) p++;
    if (*p == '\0') {
      // Closed first, as here before each fatal error, because ProgError does not come back to do
      // it.
      fclose(file);
      ProgError("invalid line in %s (ends prematurely)", filename);
    }
    // A blank ended the name: it is cut there, and only blanks may stand before the '='.
    if (*p != '=') {
      *p++ = '\0';
      while (isspace((unsigned char)*p)) p++;
      if (*p != '=') {
        fclose(file);
        ProgError("invalid line in %s (no '=')", filename);
      }
    }
    *p++ = '\0';
    while (isspace((unsigned char)*p)) p++;
    char *value = p;

    const OptDesc *opt = table;
    // Unlike the command line, the file accepts long names only.
    for (; opt->opt_type != OPT_NONE; opt++)
      if (strcasecmp(name, opt->long_name) == 0) break;
    if (opt->opt_type == OPT_NONE) {
      fclose(file);
      ProgError("Invalid option in %s: \"%s\"", filename, name);
    }

    switch (opt->opt_type) {
      case OPT_BOOLEAN:
        // A value outside these two sets of words is an error, not taken as off.
        if (!strcasecmp(value, "yes") || !strcasecmp(value, "true") || !strcasecmp(value, "on") ||
            !strcasecmp(value, "1")) {
          *static_cast<int16_t *>(opt->data_ptr) = 1;
          PrintBooleanMessage(*opt, true);
        } else if (!strcasecmp(value, "no") || !strcasecmp(value, "false") || !strcasecmp(value, "off") ||
                   !strcasecmp(value, "0")) {
          *static_cast<int16_t *>(opt->data_ptr) = 0;
          PrintBooleanMessage(*opt, false);
        } else {
          fclose(file);
          ProgError("invalid value for option %s: \"%s\"", name, value);
        }
        break;
      // Text after the digits is ignored, so "12x" gives 12, and a value without leading digits
      // gives 0.
      case OPT_INTEGER:
        *static_cast<int16_t *>(opt->data_ptr) = DecimalValue(value);
        PrintIntegerMessage(*opt);
        break;
      // Copied, because the next fgets overwrites the line that value points into.
      case OPT_STRING:
        *static_cast<char **>(opt->data_ptr) = CopyString(value);
        PrintStringMessage(*opt, value);
        break;
      case OPT_STRINGACC:
        AppendItemToList(static_cast<char ***>(opt->data_ptr), CopyString(value));
        PrintStringMessage(*opt, value);
        break;
      case OPT_STRINGLIST:
        // strtok cuts the value apart within the line, so each word is copied too. An empty value
        // adds nothing.
        for (char *word = strtok(value, " \t\v\f"); word; word = strtok(nullptr, " \t\v\f")) {
          AppendItemToList(static_cast<char ***>(opt->data_ptr), CopyString(word));
          PrintStringMessage(*opt, word);
        }
        break;
      default: fclose(file); ProgError("unknown option type (BUG!)");
    }
  }
  fclose(file);
}

// fputs adds no newline, so each usage line must carry its own.
void Usage(FILE *stream) {
  for (const char *const *line = CurrentEdition->usage_lines; *line; line++) fputs(*line, stream);
}

// Called without a null test, so every edition must supply a banner function.
void Credits(FILE *stream) { CurrentEdition->credits(stream); }
