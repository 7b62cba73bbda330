// How people are named and found on the settings pages.
export function nameInitials(name: string): string {
  return name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0])
    .join("")
    .toUpperCase();
}

export function matchesPerson(person: { name: string; email: string }, query: string): boolean {
  const needle = query.toLowerCase();
  return person.name.toLowerCase().includes(needle) || person.email.toLowerCase().includes(needle);
}

/** The profile tile's letters: from the display name, else the user name. */
export function profileInitials(displayName: string, username: string): string {
  return (displayName || username || "??").slice(0, 2).toUpperCase();
}
