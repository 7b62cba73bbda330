import { describe, expect, it } from "vitest";
import { ADMIN, signedInSandbox } from "./helpers.js";

const { client, token } = await signedInSandbox(ADMIN);
const dms = "/api/v1/companies/1/dms";

const get = async (path: string) => (await client.call("GET", `${dms}${path}`, { token })).body;
const countOf = (rows: { id: string; document_count: number }[]) => Object.fromEntries(rows.map((row) => [row.id, row.document_count]));

// 110 documents on top of the 13 the library lists from the seed: more than one page of 100, the
// newest of them without a correspondent, a tag or a place, as a page of loaded rows would miss.
async function uploadMany() {
  const upload = async (n: number) => {
    const form = new FormData();
    form.append("title", `Pièce ${n}.txt`);
    form.append("doc_type", "other");
    form.append("file", new Blob([`pièce ${n}`], { type: "text/plain" }), `piece-${n}.txt`);
    if (n <= 60) {
      form.append("client_id", "3");
      form.append("tag_ids", JSON.stringify(["1", "3"]));
      form.append("storage_place_id", "5");
    }
    const answer = await client.call("POST", `${dms}/documents`, { token, form });
    expect(answer.status).toBe(201);
  };
  for (let n = 1; n <= 110; n += 1) await upload(n);
}

describe("document counts whatever the page size", () => {
  it("counts each correspondent's, tag's and place's documents over the whole library, archived and trashed ones left out", async () => {
    expect(countOf(await get("/clients"))).toEqual({ "1": 1, "2": 2, "3": 1 });
    await uploadMany();
    expect((await get("/documents?range=all&limit=100")).length).toBe(100);
    expect(countOf(await get("/clients"))).toEqual({ "1": 1, "2": 2, "3": 61 });
    expect(countOf(await get("/tags"))).toEqual({ "1": 61, "2": 1, "3": 62 });
    expect(countOf(await get("/storage-places"))).toMatchObject({ "3": 1, "5": 60, "6": 0 });

    await client.call("DELETE", `${dms}/documents/1`, { token });
    await client.call("POST", `${dms}/documents/3/archive`, { token });
    expect(countOf(await get("/clients"))).toEqual({ "1": 1, "2": 1, "3": 60 });
    expect(countOf(await get("/tags"))).toEqual({ "1": 60, "2": 0, "3": 61 });
    const edited = await client.call("PATCH", `${dms}/clients/2`, { token, json: { name: "Sétif Emballages" } });
    expect(edited.body.document_count).toBe(1);
  });

  it.each([
    ["?range=all", 123],
    ["?range=all&client_id=3", 61],
    ["?range=all&tag_id=3&tag_id=1", 60],
    ["?range=all&search=pi%C3%A8ce+1", 22],
    ["?range=all&archived=true", 1],
  ])("answers the whole filtered list's total and its days, months and years for %s, whatever limit is asked", async (query, total) => {
    await uploadMany();
    const rows: { created_at: string }[] = await get(`/documents${query}`);
    const counts = await get(`/documents/counts${query}&limit=5&offset=3`);
    expect(rows.length).toBe(total);
    expect(counts.total).toBe(total);
    const tally = (cut: number) => rows.reduce<Record<string, number>>((acc, row) => ({ ...acc, [row.created_at.slice(0, cut)]: (acc[row.created_at.slice(0, cut)] ?? 0) + 1 }), {});
    expect(counts.by_day).toEqual(tally(10));
    expect(counts.by_month).toEqual(tally(7));
    expect(counts.by_year).toEqual(tally(4));
  });

  it("refuses the filters the list refuses", async () => {
    const answer = await client.call("GET", `${dms}/documents/counts?range=week`, { token });
    expect(answer.status).toBe(400);
    expect(answer.body.error).toMatch(/^range must be one of/);
  });
});
