"""The game's own tools in one package: the headless driver's client (driver), the balance bot
(balance), the random-play soak (soak), the crash-during-save trials (faults) and the makers of the
generated content (content). Each runs from the repository's root as a module, for example

    /usr/bin/python3 -m tools.soak.soak --runs 3

(the scripts in scripts/ set PYTHONPATH to the root, so they run from anywhere)."""
