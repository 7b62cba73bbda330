import { createStore } from "jotai";
import { signIn, signOut } from "../../src/shell/auth";
import {
  accessAtom,
  bootstrapSessionAtom,
  companiesAtom,
  currentCompanyAtom,
  currentCompanyIdAtom,
  currentPermissionsAtom,
  currentRoleAtom,
  userAtom,
} from "../../src/shell/session";
import { HostRejection, installFakeHost, type FakeHost, type Handler } from "../support/fakeHost";
import { access, company, payload, user } from "./factories";

const reject = (value: unknown = "failed"): Handler => () => {
  throw new HostRejection(value);
};
const value = (v: unknown): Handler => () => v;

let host: FakeHost;
afterEach(() => host?.uninstall());

function hostWith(overrides: Record<string, Handler>): FakeHost {
  host = installFakeHost({
    get_user: value(null),
    get_companies: value(null),
    get_current_company_id: value(null),
    get_user_access: value(null),
    bootstrap_auth: value(null),
    ...overrides,
  });
  return host;
}

async function bootstrapInto(store = createStore()) {
  await store.set(bootstrapSessionAtom);
  return {
    user: store.get(userAtom),
    companies: store.get(companiesAtom).map((c) => c.id),
    currentId: store.get(currentCompanyIdAtom),
    current: store.get(currentCompanyAtom)?.id ?? null,
    access: store.get(accessAtom),
    role: store.get(currentRoleAtom),
    permissions: store.get(currentPermissionsAtom),
  };
}

describe("session bootstrap", () => {
  it.each([
    {
      name: "full stored session: no bootstrap_auth",
      host: {
        get_user: value(user()),
        get_companies: value([company("c1", "owner"), company("c2")]),
        get_current_company_id: value("c2"),
        get_user_access: value([access("c1", "owner"), access("c2", "accountant", ["entries:write"])]),
        bootstrap_auth: reject("must not be asked"),
      },
      expected: { companies: ["c1", "c2"], currentId: "c2", current: "c2", role: "accountant", permissions: ["entries:write"] },
      bootstrapAuth: false,
    },
    {
      name: "companies without access, bootstrap null: access derived from companies with a role",
      host: {
        get_companies: value([company("c1", "admin", ["x:y"]), company("c2")]),
        get_current_company_id: value("c2"),
      },
      expected: { companies: ["c1", "c2"], currentId: "c2", current: "c2", role: "viewer", permissions: [] },
      access: [access("c1", "admin", ["x:y"])],
      bootstrapAuth: true,
    },
    {
      name: "nothing stored: bootstrap payload fills user, companies and its access",
      host: {
        get_current_company_id: value("c1"),
        bootstrap_auth: value(payload([company("c1")], [access("c1", "manager", ["a:b"])])),
      },
      expected: { companies: ["c1"], currentId: "c1", current: "c1", role: "manager", permissions: ["a:b"] },
      bootstrapAuth: true,
    },
    {
      name: "payload with empty access keeps the stored access list",
      host: {
        get_user_access: value([access("c1", "owner")]),
        get_current_company_id: value("c1"),
        bootstrap_auth: value(payload([company("c1")], [])),
      },
      expected: { companies: ["c1"], currentId: "c1", current: "c1", role: "owner", permissions: [] },
      bootstrapAuth: true,
    },
    {
      name: "stored id not among the companies: id taken, company null",
      host: {
        get_companies: value([company("c1", "owner")]),
        get_user_access: value([access("c1", "owner")]),
        get_current_company_id: value("gone"),
      },
      expected: { companies: ["c1"], currentId: "gone", current: null, role: "viewer", permissions: [] },
      bootstrapAuth: false,
    },
    {
      name: "every read rejected and bootstrap rejected: nothing written, no company",
      host: {
        get_user: reject(),
        get_companies: reject(),
        get_current_company_id: reject(),
        get_user_access: reject(),
        bootstrap_auth: reject(),
      },
      expected: { companies: [], currentId: null, current: null, role: "—", permissions: [] },
      access: [],
      bootstrapAuth: true,
    },
  ])("$name", async (row) => {
    hostWith(row.host as Record<string, Handler>);
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const result = await bootstrapInto();
    expect(result).toMatchObject(row.expected);
    if (row.access) expect(result.access).toEqual(row.access);
    expect(host.calls.some((call) => call.cmd === "bootstrap_auth")).toBe(row.bootstrapAuth);
    expect(errors).not.toHaveBeenCalled();
    errors.mockRestore();
  });

  it("leaves earlier values in place when a later bootstrap finds them missing", async () => {
    const store = createStore();
    hostWith({
      get_user: value(user("u1")),
      get_companies: value([company("c1", "owner")]),
      get_current_company_id: value("c1"),
      get_user_access: value([access("c1", "owner")]),
    });
    await bootstrapInto(store);
    host.uninstall();
    hostWith({});
    const result = await bootstrapInto(store);
    expect(result).toMatchObject({ companies: ["c1"], currentId: "c1", current: "c1", role: "owner" });
    expect(result.user?.id).toBe("u1");
  });
});

describe("session wrappers", () => {
  it.each([
    ["بيانات الاعتماد غير صحيحة", "بيانات الاعتماد غير صحيحة"],
    [{ message: "Server down" }, "Server down"],
    [{ message: "" }, "Authentication failed"],
    ["", "Authentication failed"],
    [null, "Authentication failed"],
  ])("signIn rejected with %j fails with %j and never logs the password", async (rejection, message) => {
    hostWith({ login: reject(rejection) });
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await expect(signIn({ email: "a@b.dz", password: "pw-secret" })).rejects.toThrow(message);
    expect(errors).toHaveBeenCalledWith("Login error:", message);
    expect(JSON.stringify(errors.mock.calls)).not.toContain("pw-secret");
    errors.mockRestore();
  });

  it("signOut logs and passes the rejection on", async () => {
    hostWith({ delete_token: reject("keyring locked") });
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await expect(signOut()).rejects.toBe("keyring locked");
    expect(errors).toHaveBeenCalledWith("Logout failed:", "keyring locked");
    errors.mockRestore();
  });
});
