// The translation unit that compiles a kind of precompiled header once for all its users.
int main()
{
    return 0;
}
