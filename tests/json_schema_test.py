#!/usr/bin/env python3
"""Validates lossless-join-explain --format json against schema/explain.schema.json: the
examples, the fixtures and generated inputs, under the default caps, tight caps, no caps and
--no-steps, with the checks after the verdict and without them, all in batch mode with an unreadable input among them. Skips itself (exit 77)
when python3-jsonschema is missing."""
import json
import pathlib
import random
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema not found: the JSON report was not validated")
    sys.exit(77)

OPTION_SETS = [[], ["--no-steps"], ["--max-steps", "1", "--max-columns", "2"],
               ["--all-steps", "--all-columns"], ["--dependencies", "general"],
               ["--dependencies", "general", "--max-steps", "1", "--max-columns", "2"],
               ["--no-checks"], ["--checks=why,repair", "--closure", "A0,A1,X", "--closure="],
               ["--dependencies", "general", "--closure", "A0", "--no-steps"]]


def random_input(rng):
    attributes = 2 + rng.randrange(6)
    def name():
        return "X" if rng.randrange(40) == 0 else f"A{rng.randrange(attributes)}"
    def names():
        return ",".join(name() for _ in range(1 + rng.randrange(3)))
    rows = [names() for _ in range(rng.randrange(9))]
    lines = [("," if rng.randrange(8) == 0 else names()) + "->" +
             ("" if rng.randrange(20) == 0 else names()) for _ in range(rng.randrange(8))]
    return "\n".join(rows) + "\n\n" + "\n".join(lines) + "\n"


def random_general_input(rng):
    """Functional, multivalued and join dependencies over components that name every attribute."""
    attributes = [f"A{i}" for i in range(2 + rng.randrange(4))]
    def spread(count):
        parts = [[] for _ in range(count)]
        for attribute in attributes:
            parts[rng.randrange(count)].append(attribute)
        return [",".join(part + rng.sample(attributes, rng.randrange(2))) for part in parts]
    lines = []
    for _ in range(rng.randrange(5)):
        kind = rng.randrange(3)
        if kind == 2:
            lines.append("*(" + "|".join(spread(2 + rng.randrange(2))) + ")")
        else:
            left = ",".join(rng.sample(attributes, 1 + rng.randrange(2)))
            lines.append(left + ("->" if kind == 0 else "->>") + rng.choice(attributes))
    return "\n".join(spread(2 + rng.randrange(3))) + "\n\n" + "\n".join(lines) + "\n"


def reversed_chain(links):
    rows = [f"a{i},a{i + 1}" for i in range(1, links + 1)]
    lines = [f"a{i}->a{i + 1}" for i in range(links, 0, -1)]
    return "\n".join(rows) + "\n\n" + "\n".join(lines) + "\n"


def inputs(source, scratch):
    paths = sorted((source / "examples").glob("*.txt"))
    paths += sorted((source / "tests" / "fixtures").rglob("*.txt"))
    rng = random.Random(7)
    texts = [random_input(rng) for _ in range(100)] + [reversed_chain(30), "", "\xff,\x1b\n"]
    texts += [random_general_input(rng) for _ in range(60)]
    for number, text in enumerate(texts):
        path = scratch / f"generated{number}.txt"
        path.write_text(text, encoding="latin-1")
        paths.append(path)
    return [str(path) for path in paths] + [str(scratch / "missing.txt")]


def main():
    explain, source = sys.argv[1], pathlib.Path(sys.argv[2])
    schema = json.loads((source / "schema" / "explain.schema.json").read_text())
    validator = jsonschema.Draft202012Validator(schema)
    jsonschema.Draft202012Validator.check_schema(schema)
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        operands = inputs(source, pathlib.Path(scratch))
        for options in OPTION_SETS:
            run = subprocess.run([explain, "--format", "json", *options, "--", *operands],
                                 capture_output=True, check=False)
            lines = run.stdout.decode("utf-8").split("\n")
            if run.returncode != 1 or lines[-1] != "" or len(lines) - 1 != len(operands):
                print(f"{options}: status {run.returncode}, {len(lines) - 1} lines for "
                      f"{len(operands)} inputs")
                failures += 1
                continue
            for operand, line in zip(operands, lines):
                document = json.loads(line)
                errors = list(validator.iter_errors(document))
                if document["input"] != operand or errors:
                    print(f"{options} {operand}: {[error.message for error in errors]}")
                    failures += 1
    print(f"{len(operands)} inputs, {len(OPTION_SETS)} option sets, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
