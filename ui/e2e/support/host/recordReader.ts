// Reads command arguments the way the native host does: a text must be a JSON string, a record a
// JSON object (or an array of its field values in declaration order) with every required field of
// the right type; the result keeps only the declared fields, absent optionals as null.

type Field =
  | { name: string; kind: "string" | "bool" | "u64" | "strings" }
  | { name: string; kind: "string?" }
  | { name: string; kind: "bool=false" }
  | { name: string; kind: "strings=[]" }
  | { name: string; kind: "records"; of: RecordShape };

export interface RecordShape {
  name: string;
  fields: Field[];
}

export type ReadResult = { ok: true; value: unknown } | { ok: false; reason: string };

const describe = (value: unknown): string => {
  if (value === null) return "null";
  if (Array.isArray(value)) return "a sequence";
  if (typeof value === "object") return "a map";
  if (typeof value === "string") return `string ${JSON.stringify(value)}`;
  return `${typeof value} \`${String(value)}\``;
};

const mismatch = (value: unknown, expected: string): ReadResult => ({
  ok: false,
  reason: `invalid type: ${describe(value)}, expected ${expected}`,
});

export function readString(value: unknown): ReadResult {
  return typeof value === "string" ? { ok: true, value } : mismatch(value, "a string");
}

function readField(field: Field, value: unknown, present: boolean): ReadResult {
  switch (field.kind) {
    case "string":
      return present ? readString(value) : { ok: false, reason: `missing field \`${field.name}\`` };
    case "string?":
      if (!present || value === null) return { ok: true, value: null };
      return readString(value);
    case "bool":
      if (!present) return { ok: false, reason: `missing field \`${field.name}\`` };
      return typeof value === "boolean" ? { ok: true, value } : mismatch(value, "a boolean");
    case "bool=false":
      if (!present) return { ok: true, value: false };
      return typeof value === "boolean" ? { ok: true, value } : mismatch(value, "a boolean");
    case "u64":
      if (!present) return { ok: false, reason: `missing field \`${field.name}\`` };
      return typeof value === "number" && Number.isInteger(value) && value >= 0
        ? { ok: true, value }
        : mismatch(value, "u64");
    case "strings":
    case "strings=[]":
      if (!present) {
        return field.kind === "strings" ? { ok: false, reason: `missing field \`${field.name}\`` } : { ok: true, value: [] };
      }
      if (!Array.isArray(value) || value.some((item) => typeof item !== "string")) {
        return mismatch(value, "a sequence of strings");
      }
      return { ok: true, value: [...value] };
    case "records":
      if (!present) return { ok: false, reason: `missing field \`${field.name}\`` };
      return readList(field.of, value);
  }
}

export function readRecord(shape: RecordShape, value: unknown): ReadResult {
  if (typeof value !== "object" || value === null) return mismatch(value, `struct ${shape.name}`);
  const source: Record<string, unknown> = {};
  const present = new Set<string>();
  if (Array.isArray(value)) {
    shape.fields.forEach((field, index) => {
      if (index < value.length) {
        source[field.name] = value[index];
        present.add(field.name);
      }
    });
  } else {
    for (const field of shape.fields) {
      if (Object.hasOwn(value, field.name)) {
        source[field.name] = (value as Record<string, unknown>)[field.name];
        present.add(field.name);
      }
    }
  }
  const out: Record<string, unknown> = {};
  for (const field of shape.fields) {
    const read = readField(field, source[field.name], present.has(field.name));
    if (!read.ok) return read;
    out[field.name] = read.value;
  }
  return { ok: true, value: out };
}

export function readList(shape: RecordShape, value: unknown): ReadResult {
  if (!Array.isArray(value)) return mismatch(value, `a sequence of ${shape.name}`);
  const out: unknown[] = [];
  for (const item of value) {
    const read = readRecord(shape, item);
    if (!read.ok) return read;
    out.push(read.value);
  }
  return { ok: true, value: out };
}

export const UserShape: RecordShape = {
  name: "User",
  fields: [
    { name: "id", kind: "string" },
    { name: "email", kind: "string" },
    { name: "username", kind: "string" },
    { name: "created_at", kind: "string?" },
  ],
};

export const CompanyShape: RecordShape = {
  name: "Company",
  fields: [
    { name: "id", kind: "string" },
    { name: "name", kind: "string" },
    ...(["nif", "nis", "rc", "address", "wilaya", "fiscal_year_start", "currency", "created_at", "role"] as const).map(
      (name): Field => ({ name, kind: "string?" }),
    ),
    { name: "permissions", kind: "strings=[]" },
  ],
};

export const CompanyAccessShape: RecordShape = {
  name: "CompanyAccess",
  fields: [
    { name: "company_id", kind: "string" },
    { name: "role", kind: "string" },
    { name: "permissions", kind: "strings" },
  ],
};

const SerializedTabShape: RecordShape = {
  name: "SerializedTab",
  fields: [
    { name: "id", kind: "string" },
    { name: "path", kind: "string" },
    { name: "pinned", kind: "bool" },
    { name: "group_id", kind: "string?" },
    { name: "custom_title", kind: "string?" },
    { name: "is_custom", kind: "bool=false" },
  ],
};

const ClosedTabEntryShape: RecordShape = {
  name: "ClosedTabEntry",
  fields: [
    { name: "path", kind: "string" },
    { name: "title", kind: "string" },
    { name: "closed_at", kind: "u64" },
  ],
};

const TabGroupShape: RecordShape = {
  name: "TabGroup",
  fields: [
    { name: "id", kind: "string" },
    { name: "name", kind: "string" },
    { name: "color", kind: "string" },
    { name: "collapsed", kind: "bool" },
  ],
};

export const TabsStateShape: RecordShape = {
  name: "TabsState",
  fields: [
    { name: "open_tabs", kind: "records", of: SerializedTabShape },
    { name: "closed_history", kind: "records", of: ClosedTabEntryShape },
    { name: "active_path", kind: "string?" },
    { name: "groups", kind: "records", of: TabGroupShape },
  ],
};
