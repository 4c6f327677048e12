// Keeps the helper libraries non-empty before any helper exists.
