# Quilmar: the two set-up commands are `make run` and `make test`.
#   make          build everything (programs, data files, tests, benchmarks) into build/
#   make programs build only what `make run` needs: quilmar and the data beside it, and
#                 the programs the README names next (swap, swapsetup, quilmar-dict)
#   make run      install what is missing, build the programs, start build/quilmar
#   make test     install what is missing, build, run every test, then the
#                 sanitizer build's tests and a short run of every fuzz target
#   make import   regenerate data/dictionary/ from Debian's FreeDict packages
#   make install  build, then install into PREFIX (default /usr/local), under DESTDIR

# Sub-makes (CMake's among them) do not announce every directory they enter.
MAKEFLAGS += --no-print-directory

BUILD       ?= build
PREFIX      ?= /usr/local
DESTDIR     ?=
SANITIZE    ?= $(BUILD)/sanitize
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 10
FUZZ_TARGETS = $(notdir $(basename $(wildcard tests/fuzz/fuzz_*.cpp)))
# QUILMAR_WERROR=ON (CI sets it) makes every compiler warning an error, in both trees.
QUILMAR_WERROR ?=
WERROR_FLAG = $(if $(QUILMAR_WERROR),-DQUILMAR_WERROR=$(QUILMAR_WERROR))

# Debian packages the build and the tests need.
PACKAGES = cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
           libncurses-dev zlib1g-dev nlohmann-json3-dev tmux clang libclang-rt-14-dev gzip xz-utils dictzip \
           python3 $(EDITOR_PACKAGES)
# The editors the swapper's end-to-end tests drive in tmux.
EDITOR_PACKAGES = vim neovim emacs-nox nano
# What `make import` reads (the built dictionary does not need them): the seventeen FreeDict
# dictionaries between the five languages; Apertium's morphological analysers of English,
# French, Spanish and Italian, read with lttoolbox's lt-proc and lttoolbox-dev's lt-paradigm,
# which give the inflected forms, and whose bilingual dictionaries confirm row words and
# give their genders; the hunspell dictionaries, whose affix rules give the forms of the
# words the analysers lack and of German, with hunspell's unmunch that expands them and
# hunspell itself that checks them and the spelling of row words, with the German medical
# dictionary and the Debian word lists beside it. (`make import` also needs python3, to
# cut the copyright files down.)
IMPORT_PACKAGES = dict-freedict-eng-fra dict-freedict-fra-eng dict-freedict-eng-spa \
           dict-freedict-spa-eng dict-freedict-eng-deu dict-freedict-deu-eng \
           dict-freedict-eng-ita dict-freedict-ita-eng dict-freedict-deu-fra dict-freedict-fra-deu \
           dict-freedict-deu-spa dict-freedict-spa-deu dict-freedict-deu-ita dict-freedict-ita-deu \
           dict-freedict-fra-ita dict-freedict-fra-spa dict-freedict-ita-spa \
           hunspell-tools hunspell-en-us hunspell-fr hunspell-es hunspell-de-de hunspell-it \
           apertium-eng-spa apertium-fr-es apertium-spa-ita lttoolbox lttoolbox-dev hunspell \
           hunspell-de-med wamerican-large wfrench wspanish wngerman witalian


.PHONY: all deps import-deps test-data-deps install-packages configure build programs run test unit-tests sanitize-configure sanitize-tests fuzz-tests import install clean

all: build

deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES)"

# The tests of the importer and the quality test of the bundled dictionary read the same
# packages as `make import`: installed when run as root; otherwise those tests are skipped.
test-data-deps:
	@if [ "$$(id -u)" = 0 ]; then \
	  $(MAKE) --no-print-directory install-packages WANTED="$(IMPORT_PACKAGES)"; \
	else \
	  $(MAKE) --no-print-directory install-packages WANTED="$(IMPORT_PACKAGES)" >/dev/null 2>&1 || \
	    echo "Note: the FreeDict and hunspell packages are missing; their tests are skipped (make import-deps)"; \
	fi

import-deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(IMPORT_PACKAGES) python3"

# Installs the Debian packages in WANTED that are missing: through apt-get as root,
# otherwise it prints the line to run and stops.
install-packages:
	@missing=""; \
	for p in $(WANTED); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG)

configure: deps $(BUILD)/CMakeCache.txt
ifneq ($(QUILMAR_WERROR),)
	cmake -S . -B $(BUILD) $(WERROR_FLAG)
endif

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# What `make run` starts and reads: the look-up program, QUILMAR.TXT and QUILMAR.DCT,
# with the tools that write them, and the programs the README names next: the swapper
# with its SWAP.COM, swapsetup and quilmar-dict (the CMake target quilmar_run).
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target quilmar_run

run: programs
	cd $(BUILD) && ./quilmar

test: unit-tests sanitize-tests fuzz-tests

unit-tests: build test-data-deps
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# One clang tree serves the sanitizer tests and the fuzz targets: every library is
# built with AddressSanitizer, UBSan and the fuzzers' coverage instrumentation. It reads
# the bundled dictionary that the normal build compiled (compiling it again under the
# sanitizers would take minutes); the compiler's own sanitizer tests use small sources.
sanitize-configure: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DQUILMAR_SANITIZE=ON -DQUILMAR_FUZZ=ON \
	  -DQUILMAR_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ $(WERROR_FLAG) \
	  -DQUILMAR_COMPILED_DICTIONARY=$(abspath $(BUILD))/QUILMAR.DCT

sanitize-tests: build sanitize-configure
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -LE e2e

# Every fuzz target runs at the same time as the others, each for FUZZ_SECONDS; the log
# of each target that fails is shown whole at its end.
fuzz-tests: build sanitize-configure
	cmake --build $(SANITIZE) -j $(JOBS) --target $(FUZZ_TARGETS)
	@running=""; \
	for name in $(FUZZ_TARGETS); do \
	  corpus=tests/fuzz/corpus/$$name; \
	  mkdir -p $(SANITIZE)/corpus/$$name; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $(SANITIZE)/fuzz/$$name -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 $(SANITIZE)/corpus/$$name \
	    $$( [ -d $$corpus ] && echo $$corpus ) > $(SANITIZE)/$$name.log 2>&1 & \
	  running="$$running $$name:$$!"; \
	done; \
	failed=""; \
	for entry in $$running; do \
	  name=$${entry%%:*}; \
	  if wait $${entry##*:}; then \
	    echo "$$name: $$(tail -n 1 $(SANITIZE)/$$name.log)"; \
	  else \
	    failed="$$failed $$name"; \
	  fi; \
	done; \
	for name in $$failed; do \
	  echo "==== $$name failed; the end of $(SANITIZE)/$$name.log:"; tail -n 60 $(SANITIZE)/$$name.log; \
	done; \
	[ -z "$$failed" ]

# Programs and data in PREFIX/lib/quilmar, links in PREFIX/bin, man pages in
# PREFIX/share/man/man1 (see cmake/QuilmarInstall.cmake).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

import: import-deps build
	importer/import-freedict.sh $(BUILD) $(IMPORT_PACKAGES)
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
