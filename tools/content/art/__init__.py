"""Procedural pictures of the game: item icons, card frames, UI sprites and effects."""
