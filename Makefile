# The two everyday commands: `make run` builds the suite and starts the menu
# program in the working folder; `make test` builds and runs every test.
BUILD ?= build
WORK ?= work
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build run test clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The working folder gets the suite's data files that it does not hold yet;
# files the operator changed there are never overwritten.
run: build
	mkdir -p $(WORK)
	for f in data/*.DOC; do [ -e "$(WORK)/$${f#data/}" ] || cp "$$f" "$(WORK)/"; done
	cd $(WORK) && PATH="$(abspath $(BUILD))/bin:$$PATH" tl

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
