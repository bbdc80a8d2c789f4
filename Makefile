# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: deps build run test package clean

deps:
	bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSTREL_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/bin/vostrel

test: deps
	BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) bash tools/run-tests.sh

package: deps
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" bash tools/build-deb.sh $(BUILD)/packages

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
