// The session wrappers the login window uses, from the shared module that needs no main-window code.
export { bootstrapAuth, isSignOutKept, saveCurrentCompanyId, signIn, signInErrorMessage, signOut } from "../shell/auth";
